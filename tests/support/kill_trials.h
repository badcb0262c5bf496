// SPDX-License-Identifier: MIT
// Kill trials for the files the game rewrites: a child process saves over and over and is killed
// with SIGKILL at a random moment; after each kill the caller checks what the disk holds.
// MORVANE_CRASH_TRIALS sets the number of trials (default 100; tests/crash_trials.sh runs more).
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

inline int crashTrialCount() {
  const char* text = std::getenv("MORVANE_CRASH_TRIALS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 100;
}

// Runs the trials: saveForever(ready) runs in the child (it writes one byte to ready once it has
// loaded, then saves until killed); afterKill(trial) runs in this process after each kill.
template <typename SaveForever, typename AfterKill>
void runKillTrials(SaveForever saveForever, AfterKill afterKill) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
  const int trials = crashTrialCount();
  for (int trial = 0; trial < trials; ++trial) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGPIPE, SIG_IGN);  // a parent that does not wait has closed the pipe
      saveForever(ready[1]);
      _exit(0);
    }
    // Every other kill may fall on the load; the others wait until the saving has begun, so that
    // a busy machine that is slow to run the child still has it killed in the middle of saves.
    char byte;
    if (trial % 2 == 1 && read(ready[0], &byte, 1) != 1) ADD_FAILURE() << "the child did not start";
    close(ready[0]);
    close(ready[1]);
    usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";
    afterKill(trial);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Tells the parent the child has loaded and is about to save.
inline void tellReady(int ready) {
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) {
    // Nobody listens; save anyway.
  }
}

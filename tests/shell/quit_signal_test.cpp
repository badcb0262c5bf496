// SPDX-License-Identifier: MIT
// SIGTERM and SIGINT sent to the real game at random moments, from start-up to deep in the loop,
// while every core is kept busy: the game must end with status 0 every time, never hang.
// MORVANE_SIGNAL_COUNT sets the number of signals (scripts/signal_soak.sh sends 1000).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps every core busy for as long as it lives, the conditions the hang needed.
class BusyMachine {
 public:
  BusyMachine() {
    unsigned n = std::thread::hardware_concurrency();
    for (unsigned i = 0; i < (n ? n : 2); ++i)
      spinners_.emplace_back([this] {
        volatile unsigned long sink = 0;
        while (!stop_) sink = sink + 1;
      });
  }
  ~BusyMachine() {
    stop_ = true;
    for (std::thread& t : spinners_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> spinners_;
};

// True once the process has its own SIGTERM handler (bit 15 of the caught-signals mask).
bool catchesTerm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
  }
  return false;
}

pid_t startGame() {
  pid_t pid = fork();
  if (pid == 0) {
    // A test runner may leave signals blocked or ignored; the game starts as from a shell.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(MORVANE_GAME, MORVANE_GAME, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits up to limit for the process to end; its wait status, or -1 if it is still running.
int waitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  int status = 0;
  while (Clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return -1;
}

class QuitSignalTest : public TempDirTest {};

TEST_F(QuitSignalTest, EverySignalEndsTheGameWithStatusZero) {
  // An emulator catches every signal itself from its first instruction and stands between the
  // signal and the game's own handlers, so the moment the game is ready cannot be seen from here.
  if (MORVANE_EMULATED) GTEST_SKIP() << "signals reach the game through the emulator's own handlers";
  copyData("sprites");
  copyData("sounds");
  const char* count = std::getenv("MORVANE_SIGNAL_COUNT");
  const int signals = count ? std::atoi(count) : 12;
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, 400);
  BusyMachine busy;
  int hangs = 0, badExits = 0;
  for (int i = 0; i < signals; ++i) {
    const pid_t pid = startGame();
    ASSERT_GT(pid, 0);
    // Before its handler is in place the default action would kill it, which is not the game's
    // doing; from then on any moment counts, the rest of start-up included.
    const auto ready = Clock::now() + std::chrono::seconds(20);
    while (!catchesTerm(pid) && Clock::now() < ready && waitpid(pid, nullptr, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    const int number = (i % 2) ? SIGINT : SIGTERM;
    kill(pid, number);
    const int status = waitFor(pid, std::chrono::seconds(30));
    if (status == -1) {
      ++hangs;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ++badExits;
      ADD_FAILURE() << "signal " << number << " (run " << i << ") ended the game with wait status " << status;
    }
  }
  std::printf("%d signals, %d hangs, %d bad exits (seed %u)\n", signals, hangs, badExits, seed);
  EXPECT_EQ(hangs, 0) << "seed " << seed;
  EXPECT_EQ(badExits, 0) << "seed " << seed;
}

}  // namespace

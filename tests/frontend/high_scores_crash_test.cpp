// The score table survives being killed at any moment: a child process saves result after
// result and is killed with SIGKILL at a random point; the file must then hold the complete table
// of some save, never a mix or a cut. MORVANE_CRASH_TRIALS sets the number of trials (default
// 100; tests/score_crash_trials.sh runs thousands).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "frontend/high_scores.h"
#include "levels/scramble.h"
#include "support/test_support.h"

namespace {
// The plain text of the table after results 1..k were offered in turn (each with level and life
// equal to its score): the 20 best, highest first.
std::string tableAfter(int k) {
  std::string text;
  for (int i = 0; i < kHighScoreCount; ++i) {
    const int s = k - i > 0 ? k - i : 0;
    text += std::to_string(s) + " " + std::to_string(s) + " " + std::to_string(s) + " ";
  }
  return text;
}

// The child: loads the table, tells the parent through ready, and offers the next results until
// it is killed.
[[noreturn]] void saveForever(int ready) {
  signal(SIGPIPE, SIG_IGN);  // a parent that does not wait has closed the pipe
  HighScoreTable table;
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) {
    // Nobody listens; save anyway.
  }
  for (int32_t k = table.entries[0].score + 1;; ++k) table.offerScore(k, k, k);
}

int trialCount() {
  const char* text = std::getenv("MORVANE_CRASH_TRIALS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 100;
}

class ScoreCrashTest : public TempDirTest {};
}  // namespace

TEST_F(ScoreCrashTest, AKilledSaveLeavesTheOldTableOrTheNewOne) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
  int last = 0, advanced = 0;
  const int trials = trialCount();
  for (int trial = 0; trial < trials; ++trial) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(ready[1]);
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

    // The file is exactly the table of one save, and never older than the last one seen.
    std::string plain = readFile("highscores.dat");
    scrambleBytes(plain, MORVANE_SCORE_SCRAMBLE_KEY);
    HighScoreTable loaded;
    const int k = loaded.entries[0].score;
    ASSERT_EQ(plain, k == 0 && plain.empty() ? std::string() : tableAfter(k)) << "trial " << trial;
    ASSERT_GE(k, last) << "trial " << trial << ": an older table came back";
    advanced += k > last;
    last = k;
    ASSERT_EQ(readFile("temp.dat"), "");  // the load leaves the working copy empty again
  }
  // The kills must have fallen on saves, not only before the first one.
  EXPECT_GT(advanced, trials / 10);
}

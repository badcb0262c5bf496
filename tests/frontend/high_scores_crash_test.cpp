// SPDX-License-Identifier: MIT
// The score table survives being killed at any moment: a child process saves result after
// result and is killed with SIGKILL at a random point; the file must then hold the complete table
// of some save, never a mix or a cut. MORVANE_CRASH_TRIALS sets the number of trials (default
// 100; tests/crash_trials.sh runs thousands).
#include <string>

#include "frontend/high_scores.h"
#include "levels/scramble.h"
#include "support/kill_trials.h"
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

class ScoreCrashTest : public TempDirTest {};
}  // namespace

TEST_F(ScoreCrashTest, AKilledSaveLeavesTheOldTableOrTheNewOne) {
  int last = 0, advanced = 0;
  // The child loads the table and offers the next results until it is killed.
  runKillTrials(
      [](int ready) {
        HighScoreTable table;
        tellReady(ready);
        for (int32_t k = table.entries[0].score + 1;; ++k) table.offerScore(k, k, k);
      },
      [&](int trial) {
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
      });
  // The kills must have fallen on saves, not only before the first one.
  EXPECT_GT(advanced, crashTrialCount() / 10);
}

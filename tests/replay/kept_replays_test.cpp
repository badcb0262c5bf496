// SPDX-License-Identifier: MIT
// Replays kept with the scores: each run that enters the table keeps its replay at its place as
// the table moves, entries that fall off lose theirs, the last run always has one, and a folder
// that cannot be written costs the replay and nothing else.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "levels/run.h"
#include "replay/kept_replays.h"
#include "replay/replay_file.h"
#include "replay/session.h"
#include "shell/loop.h"
#include "support/test_support.h"
#include "util/journal.h"

namespace {
namespace fs = std::filesystem;

class KeptReplaysTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    beginSessionRecording();
    // The consoles keep nothing: no session is recorded there, so no run gets a replay.
    if (MORVANE_HANDHELD) {
      EXPECT_FALSE(sessionRecorded());
      GTEST_SKIP() << "the consoles record nothing";
    }
  }
  void TearDown() override {
    stopJournal();
    GameTest::TearDown();
  }
  // A run with this score ends (random levels, or practice) and the loop's pass is over.
  int32_t endRunWith(int32_t score, bool practice = false) {
    g().menu.practiceRun = practice ? 1 : 0;
    noteRunStart(-1, "", 1, practice);
    g().player(0).score = score;
    endRun(g().player(0), RunEndDeath);
    keepEndedRun();
    EXPECT_FALSE(fs::exists(kLastRunReplay) && lastScore() == score) << "kept before a frame showed the end";
    ++loopState().framesRun;
    keepEndedRun();
    return g().runEnd.place;
  }
  int32_t lastScore() {
    Replay r;
    std::string error;
    return readReplay(kLastRunReplay, r, error) ? r.ending.score : -1;
  }
  std::string linked(int32_t place) { return replayForPlace(g().highScores.entries, place); }
  int32_t recordedScore(const std::string& path) {
    Replay r;
    std::string error;
    EXPECT_TRUE(readReplay(path, r, error)) << error;
    return r.ending.score;
  }
};

TEST_F(KeptReplaysTest, EachEntryKeepsItsRunAsTheTableMoves) {
  EXPECT_EQ(endRunWith(500), 0);
  EXPECT_EQ(endRunWith(900), 0);
  EXPECT_EQ(endRunWith(700), 1);
  const int32_t expected[] = {900, 700, 500};
  for (int32_t place = 0; place < 3; ++place) {
    ASSERT_NE(linked(place), "") << place;
    EXPECT_EQ(recordedScore(linked(place)), expected[place]) << place;
  }
  EXPECT_EQ(linked(3), "");
  EXPECT_EQ(recordedScore(kLastRunReplay), 700);
  Replay last;
  std::string error;
  ASSERT_TRUE(readReplay(kLastRunReplay, last, error));
  EXPECT_EQ(last.kind, KindRandomRun);
}

TEST_F(KeptReplaysTest, EntriesThatFallOffLoseTheirReplay) {
  for (int32_t i = 1; i <= kHighScoreCount; ++i) endRunWith(100 * i);
  const std::string lowest = linked(kHighScoreCount - 1);
  ASSERT_NE(lowest, "");
  EXPECT_EQ(recordedScore(lowest), 100);
  endRunWith(5000);
  EXPECT_FALSE(fs::exists(lowest));
  EXPECT_EQ(recordedScore(linked(kHighScoreCount - 1)), 200);
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(kReplayFolder))
    files += entry.path().filename().string().rfind("run-", 0) == 0;
  EXPECT_EQ(files, static_cast<size_t>(kHighScoreCount));
  // A run that does not enter the table, or a practice run, is only the last run.
  EXPECT_EQ(endRunWith(50), kNotInTable);
  EXPECT_EQ(recordedScore(kLastRunReplay), 50);
  endRunWith(9000, true);
  EXPECT_EQ(recordedScore(kLastRunReplay), 9000);
  EXPECT_EQ(recordedScore(linked(0)), 5000);
}

TEST_F(KeptReplaysTest, IndexLinesOnlyLinkNamesTheGameMakesForTheEntryThere) {
  endRunWith(500);
  fs::create_directories(kReplayFolder);
  writeFile("replays/elsewhere.mvr", "kept");
  writeFile(kReplayIndex, "0 1 500 100 ../highscores.dat\n1 1 400 100 elsewhere.mvr\n");
  EXPECT_EQ(linked(0), "");
  EXPECT_EQ(linked(1), "");
  endRunWith(800);
  EXPECT_TRUE(fs::exists("replays/elsewhere.mvr"));
  EXPECT_TRUE(fs::exists("highscores.dat"));
  // A line whose entry is not the table's (the table was changed by hand) links nothing.
  writeFile(kReplayIndex, "0 1 801 100 run-7.mvr\n");
  writeFile("replays/run-7.mvr", "x");
  EXPECT_EQ(linked(0), "");
}

TEST_F(KeptReplaysTest, AFolderThatCannotBeWrittenCostsOnlyTheReplay) {
  if (geteuid() == 0) {
    // root writes anywhere: a file in the folder's place stands for the unwritable folder.
    writeFile(kReplayFolder, "not a folder");
  } else {
    fs::create_directories(kReplayFolder);
    chmod(kReplayFolder, 0500);
  }
  EXPECT_EQ(endRunWith(500), 0);
  EXPECT_EQ(g().highScores.entries[0].score, 500);
  EXPECT_EQ(linked(0), "");
  EXPECT_FALSE(fs::exists(kLastRunReplay));
  chmod(kReplayFolder, 0700);
}
}  // namespace

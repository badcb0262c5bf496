// SPDX-License-Identifier: MIT
// morvane-kit replay as a black box: the kept replays of tests/fixtures/replays still end where
// they were recorded (a change of the rules that alters play shows up here), and replays that are
// damaged, foreign, or from other data or another platform are refused with one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/kit_run.h"
#include "support/test_support.h"

namespace {
const std::string kFixtures = std::string(MORVANE_FIXTURES) + "/replays/";
const std::string kData = std::string(" --data ") + MORVANE_DATA;

class KitReplayTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    if (MORVANE_HANDHELD) GTEST_SKIP() << "the consoles' build plays no replays";
  }
  // A copy of fixture with byte at set to value, as name.
  std::string patched(const std::string& fixture, size_t at, char value, const std::string& name) {
    std::string bytes = readFile(kFixtures + fixture);
    bytes[at] = value;
    writeFile(name, bytes);
    return name;
  }
};

TEST_F(KitReplayTest, KeptReplaysEndWhereTheyWereRecorded) {
  const struct {
    const char* fixture;
    const char* end;
  } cases[] = {
      {"random-run.mvr", "ended death"},        // random levels with butterflies, to the player's death
      {"pack-restart.mvr", "level 4\n"},        // Tutorial 1 to 3, level 2 restarted from the menu
      {"practice-bonus.mvr", "level 9\n"},      // practice from level 9, into the well's bonus level
      {"mouse-taps.mvr", "ended stopped"},      // tap-to-walk with the mouse
      {"quit.mvr", "ticks"},                    // a session ended by the window's close
  };
  for (const auto& c : cases) {
    const KitRun run = kit("replay " + kFixtures + c.fixture + kData);
    EXPECT_EQ(run.status, 0) << c.fixture << "\n" << run.output;
    EXPECT_NE(run.output.find("matches yes"), std::string::npos) << c.fixture;
    EXPECT_NE(run.output.find(c.end), std::string::npos) << c.fixture << "\n" << run.output;
  }
}

TEST_F(KitReplayTest, RefusalsAreOneLineSayingWhy) {
  writeFile("cut.mvr", readFile(kFixtures + "quit.mvr").substr(0, 40));
  std::filesystem::copy(MORVANE_DATA, "otherdata", std::filesystem::copy_options::recursive);
  writeFile("otherdata/maps/Tutorial1.mrl", "changed");
  // Header bytes: the version text "1.0.0" from 7, the platform at 16.
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {"replay cut.mvr" + kData, "cut.mvr: replay cut short"},
      {"replay " + kFixtures + "missing.mvr" + kData, "missing.mvr: cannot read"},
      {"replay " + patched("quit.mvr", 7, '9', "version.mvr") + kData, "recorded by game version 9.0.0, this is 1.0.0"},
      {"replay " + patched("quit.mvr", 16, 1, "web.mvr") + kData, "recorded in the browser"},
      {"replay " + kFixtures + "quit.mvr --data otherdata", "recorded with other data"},
  };
  for (const auto& c : cases) {
    const KitRun run = kit(c.args);
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
  }
}

TEST_F(KitReplayTest, AnEndOtherThanRecordedFailsAndFramesAreWritten) {
  std::string bytes = readFile(kFixtures + "random-run.mvr");
  // The recorded score: after magic, format, version text, checksum, five flags, the empty pack
  // name, the start level, and the ending's level and life.
  const size_t scoreAt = 4 + 2 + 6 + 4 + 5 + 1 + 4 + 4 + 4;
  bytes[scoreAt] ^= 1;
  writeFile("changed.mvr", bytes);
  const KitRun changed = kit("replay changed.mvr" + kData);
  EXPECT_EQ(changed.status, 1) << changed.output;
  EXPECT_NE(changed.output.find("matches no"), std::string::npos) << changed.output;

  const KitRun frames = kit("replay " + kFixtures + "mouse-taps.mvr" + kData + " --frames shots --at 1,150");
  EXPECT_EQ(frames.status, 0) << frames.output;
  EXPECT_TRUE(std::filesystem::exists("shots/frame-000001.png"));
  EXPECT_TRUE(std::filesystem::exists("shots/frame-000150.png"));
  EXPECT_EQ(kit("replay " + kFixtures + "quit.mvr" + kData + " --at 1,x").status, 1);
}
}  // namespace

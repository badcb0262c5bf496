// SPDX-License-Identifier: MIT
// morvane-kit edit from the outside, before any window opens: its usage, its options and the
// files it refuses, each with one line and a status.
#include <algorithm>
#include <cstdlib>

#include "kit/kit_run.h"
#include "support/test_support.h"

namespace {
// A command line wrongly taken would open a window and wait for the designer: without a video
// driver it fails at once instead.
class EditCommandTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("SDL_VIDEODRIVER", "none", 1);
  }
  void TearDown() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TempDirTest::TearDown();
  }
};
}  // namespace

TEST_F(EditCommandTest, BadArgumentsAndFilesFailWithOneLine) {
  writeFile("words.txt", "this is no level\n");
  writeFile("empty/readme.txt", "");
  const std::string data = std::string(" --data ") + MORVANE_DATA;
  const struct {
    std::string args;
    int status;
    const char* message;
  } cases[] = {
      {"edit", 2, "usage: morvane-kit edit FILE"},
      {"edit new.txt --scale", 2, "usage: morvane-kit edit FILE"},
      {"edit new.txt --zoom 2", 2, "usage: morvane-kit edit FILE"},
      {"edit new.txt --scale 5", 1, "morvane-kit: --scale takes a whole number 1..4"},
      {"edit new.txt --scale 2x", 1, "morvane-kit: --scale takes a whole number 1..4"},
      {"edit new.txt --data empty", 1, "morvane-kit: empty: not a game data folder (no sprites/grid.fif)"},
      {"edit words.txt" + data, 1, "morvane-kit: words.txt: "},
      {"edit empty" + data, 1, "morvane-kit: empty: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    KitRun r = kit(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
  EXPECT_EQ(kit("edit --help").status, 0);
}

// SPDX-License-Identifier: MIT
// Headless play: presses held until the step is done, the report of a run, idle steps, the end of
// a run (won or dead), and that a run depends on nothing but its seed and moves.
#include "shell/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/legend_field.h"
#include "support/test_support.h"

namespace {

class HeadlessTest : public TempDirTest {
 protected:
  // A run on a field drawn in the legend, then the moves pressed (U D L R, . idle).
  HeadlessReport play(const std::vector<std::string>& field, const std::string& moves, bool wiz = false) {
    HeadlessRun run(1, wiz);
    setLegendField(field);
    run.beginPlay();
    for (char c : moves) {
      if (c == '.') run.idle();
      else run.press(c == 'U' ? Up : c == 'D' ? Down : c == 'L' ? Left : Right);
    }
    return run.report();
  }
};

TEST_F(HeadlessTest, APressActsOnWhatIsInTheWayAndStepsWhenTheCellEmpties) {
  struct Case {
    const char* what;
    std::vector<std::string> field;
    const char* moves;
    int playerX, playerY, made, refused, life, score;
    bool complete;
    const char* row0;  // the top row afterwards
  };
  const Case cases[] = {
      {"walk", {"@.r.r"}, "R", 1, 0, 1, 0, 100, 0, false, ".@r.r"},
      {"crate pushed, player follows", {"@o..r"}, "RR", 2, 0, 2, 0, 100, 0, false, "..@or"},
      {"crate against steel", {"@o#.r"}, "R", 0, 0, 0, 1, 100, 0, false, "@o#.r"},
      {"crate against the border", {"r..............@o"}, "R", 15, 0, 0, 1, 100, 0, false, "r..............@o"},
      {"crate against a crate", {"@oo.r"}, "R", 0, 0, 0, 1, 100, 0, false, "@oo.r"},
      {"border", {"@...r"}, "UL", 0, 0, 0, 2, 100, 0, false, "@...r"},
      {"red eaten, another left", {"@rr"}, "R", 1, 0, 1, 0, 110, 50, false, ".@r"},
      {"last red wins at once", {"@r..p"}, "R", 0, 0, 1, 0, 110, 50, true, "@...p"},
      {"purple mushroom", {"@p.r"}, "R", 1, 0, 1, 0, 60, 150, false, ".@.r"},
      {"golden smashes the steel", {"@g#.r"}, "RR", 2, 0, 2, 0, 100, 0, false, "..@.r"},
      {"blue freezes the crates", {"@bo.r"}, "RR", 1, 0, 1, 1, 100, 0, false, ".@#.r"},
      {"numbered", {"@n.r"}, "R", 1, 0, 1, 0, 100, 0, false, ".@.r"},
      {"hat put on", {"@3.r"}, "R", 1, 0, 1, 0, 100, 1000, false, ".@.r"},
      {"well is left alone by a refused press", {"@#w.r"}, "R", 0, 0, 0, 1, 100, 0, false, "@#w.r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReport r = play(c.field, c.moves);
    EXPECT_EQ(r.playerX, c.playerX);
    EXPECT_EQ(r.playerY, c.playerY);
    EXPECT_EQ(r.movesMade, c.made);
    EXPECT_EQ(r.movesRefused, c.refused);
    EXPECT_EQ(r.life, c.life);
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(r.complete, c.complete);
    EXPECT_EQ(r.field[0], std::string(c.row0) + std::string(kGridColumns - std::string(c.row0).size(), '.'));
  }
}

TEST_F(HeadlessTest, AStepTakesItsSlideAndARefusedPressOneTick) {
  struct Case {
    bool wiz;
    const char* moves;
    int ticks;
  };
  // A step is 9 ticks of 2 pixels on the GP2X, 18 of 1 pixel on the WIZ; an idle step as long.
  const Case cases[] = {{false, "R", 9}, {true, "R", 18}, {false, ".", 9}, {true, "..", 36}, {false, "L", 1},
                        {false, "RL.", 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    EXPECT_EQ(play({"@...r"}, c.moves, c.wiz).ticks, c.ticks);
  }
}

TEST_F(HeadlessTest, TheReportShowsPowerHatAndTheFieldInTheLegend) {
  HeadlessReport r = play({"@g3.r", ".opbn", "#...5", "....e", "...w."}, "RR");
  EXPECT_TRUE(r.purple);
  EXPECT_EQ(r.hatKind, 3);
  const char* const expected[] = {"..@.r", ".opbn", "#...5", "....e", "...w."};
  for (int y = 0; y < 5; ++y) EXPECT_EQ(r.field[y].substr(0, 5), expected[y]) << y;
  EXPECT_EQ(r.field[10], std::string(kGridColumns, '.'));
}

TEST_F(HeadlessTest, ARunEndsWhenThePlayerDies) {
  // Three purple mushrooms take life from 100 to -20: the player dies on the next tick.
  HeadlessReport r = play({"@ppp.r"}, "RRRRL");
  EXPECT_TRUE(r.dead);
  EXPECT_EQ(r.life, -20);
  EXPECT_EQ(r.movesMade, 3);
  EXPECT_EQ(r.movesRefused, 0);
  EXPECT_EQ(r.field[0].substr(0, 6), "...n.r");  // the grave the player left
}

TEST_F(HeadlessTest, ARandomRunDependsOnlyOnItsSeedAndMoves) {
  auto randomRun = [](uint32_t seed) {
    HeadlessRun run(seed, false);
    run.beginPlay();
    for (int i = 0; i < 40; ++i) {
      run.press(i % 4);
      run.idle();
    }
    HeadlessReport r = run.report();
    std::string all;
    for (const std::string& row : r.field) all += row;
    return all + std::to_string(r.ticks) + "/" + std::to_string(r.score);
  };
  EXPECT_EQ(randomRun(7), randomRun(7));
  EXPECT_NE(randomRun(7), randomRun(8));
}

}  // namespace

// SPDX-License-Identifier: MIT
// The editor hands its level to the game's own loader: the game record then holds exactly the
// level's pieces, routes, values and wrapped hint, ready for the get-ready opening, whatever the
// record held before (an earlier level, a finished play).
#include <cstring>

#include "editor/editor_model.h"
#include "editor/level_in_game.h"
#include "levels/hint.h"
#include "shell/headless.h"
#include "support/test_support.h"

namespace {
class LevelInGameTest : public GameTest {};

int32_t cell(int x, int y) { return x * kGridRows + y; }
}  // namespace

TEST_F(LevelInGameTest, TheRecordHoldsTheLevelAsTheGameLoadsIt) {
  LevelSource level;
  level.code[cell(4, 5)] = MapPlayer;
  level.code[cell(6, 5)] = MapRedMushroom;
  level.code[cell(0, 0)] = MapPushableBox;
  level.code[cell(16, 10)] = MapFixedBox;
  level.code[cell(3, 3)] = MapButterfly;
  level.route[cell(3, 3)] = "uldr";
  level.code[cell(9, 1)] = MapNumberedMushroom;
  level.value[cell(9, 1)] = -40;
  level.hint = "Walk right and eat the red mushroom before the butterfly finds you there";
  ASSERT_TRUE(loadLevelIntoGame(level));

  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) {
      const char expected = level.code[cell(x, y)] == MapEmpty ? '.' : pictureCharForCode(level.code[cell(x, y)]);
      EXPECT_EQ(fieldLegend(x, y), expected) << "cell " << x << "," << y;
    }
  EXPECT_STREQ(g().butterflies[0].route, "uldr");
  EXPECT_EQ(g().mushrooms[g().mushroomCount - 1].value, -40);
  char wrapped[kHintLines][kHintLineSize];
  wrapText(level.hint.c_str(), wrapped);
  for (int line = 0; line < kHintLines; ++line) EXPECT_STREQ(hintLines[line], wrapped[line]);
  EXPECT_EQ(g().menu.open, 0);
  EXPECT_EQ(g().levelStarted, 0) << "play starts with the get-ready opening";
}

TEST_F(LevelInGameTest, ALoadReplacesThePlayAndTheLevelBefore) {
  LevelSource first;
  first.code[cell(1, 1)] = MapPlayer;
  first.code[cell(2, 2)] = MapWell;
  ASSERT_TRUE(loadLevelIntoGame(first));
  // Play left the player dead.
  g().player(0).dead = 1;
  g().player(0).life = -5;

  LevelSource second;
  second.code[cell(7, 7)] = MapPlayer;
  ASSERT_TRUE(loadLevelIntoGame(second));
  EXPECT_EQ(fieldLegend(2, 2), '.');
  EXPECT_EQ(fieldLegend(1, 1), '.');
  EXPECT_EQ(fieldLegend(7, 7), '@');
  EXPECT_EQ(g().player(0).dead, 0);
  EXPECT_EQ(g().player(0).life, 100);
  EXPECT_EQ(hintLines[0][0], '\0');
}

// The game record right after construction and the grid's geometry.
#include "support/test_support.h"

TEST_F(GameTest, StartsWithOnlyPlayerZeroOnTheField) {
  EXPECT_EQ(g().playerCount, 1);
  EXPECT_EQ(g().mushroomCount + g().boxCount + g().butterflyCount + g().hatCount + g().wellCount, 0);
  int occupied = 0;
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y)
      if (g().cellAt(x, y).occupant) {
        ++occupied;
        EXPECT_EQ(g().cellAt(x, y).occupant, &g().player(0));
        EXPECT_EQ(g().player(0).position(), GridPos(x, y));
      }
  EXPECT_EQ(occupied, 1);
  EXPECT_EQ(g().splashStart, 0);
  EXPECT_EQ(g().levelNumber, 0);
  EXPECT_EQ(g().levelSource, 0);
  EXPECT_GE(g().hatTimerInterval, 180000);
  EXPECT_LT(g().hatTimerInterval, 420000);
  EXPECT_GE(g().wellTimerInterval, 120000);
  EXPECT_LT(g().wellTimerInterval, 360000);
  EXPECT_EQ(g().images.entries().size(), 123u);
}

TEST_F(GameTest, CellsSitEighteenPixelsApart) {
  EXPECT_EQ(g().cellAt(0, 0).screenX, 8);
  EXPECT_EQ(g().cellAt(0, 0).screenY, 22);
  EXPECT_EQ(g().cellAt(16, 10).screenX, 296);
  EXPECT_EQ(g().cellAt(16, 10).screenY, 202);
}

TEST_F(GameTest, AddingASixthPlayerChangesNothing) {
  for (int i = 0; i < 6; ++i) g().addPlayer("Extra");
  EXPECT_EQ(g().playerCount, 5);
}

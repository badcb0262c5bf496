// SPDX-License-Identifier: MIT
// Runs: a new game, the contents of random and bonus levels, level numbers across bonus levels,
// the get-ready restart after the first set-up, and the restart penalty of map levels.
#include <set>
#include <utility>

#include "core/game.h"
#include "levels/run.h"
#include "support/field.h"
#include "support/test_support.h"
#include "util/clock.h"

// Sets up game state through g(), calls startNewGame, advanceLevel, buildRandomLevel or
// restartLevel, and checks the resulting field, pools and counters. Inputs such as bonusPending,
// bonusKind, levelSource and levelComplete are written straight into the shared state before the
// call, because they choose what gets built. The helpers read the grid itself, so a piece counts
// only if its cell points at it. Time comes from a fake clock where a test needs exact tick
// values.
class RunTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // While this flag is set, a build leaves the get-ready state alone and then clears the flag.
    // Starting from false makes the first build in a test restart the get-ready like later ones.
    firstSetupFlag = false;
  }
  // Searches the grid instead of trusting the player's own x and y, so tests can compare the two.
  // Returns (-1, -1) when no cell holds the player.
  GridPos playerCell() {
    for (int x = 0; x < kGridColumns; ++x)
      for (int y = 0; y < kGridRows; ++y)
        if (g().cellAt(x, y).occupant == &g().player(0)) return GridPos(x, y);
    return GridPos(-1, -1);
  }
  void movePlayer(int x, int y) {
    GridPos old = playerCell();
    // Without this the player would stand in two cells: playerCell() would report whichever comes
    // first by column, and occupiedCells() would be one too high.
    if (old.x >= 0) g().cellAt(old.x, old.y).occupant = nullptr;
    g().player(0).setPosition(x, y);
    g().cellAt(x, y).occupant = &g().player(0);
  }
  // Leaves out pool entries whose cell no longer points back at them, so a mushroom overwritten on
  // the grid lowers the count.
  int countVariety(int variety) {
    int n = 0;
    for (int i = 0; i < g().mushroomCount; ++i) {
      const EntMushroom& m = g().mushrooms[i];
      if (m.variety == variety && g().cellAt(m.x, m.y).occupant == &m) ++n;
    }
    return n;
  }
  int occupiedCells() { return countCells([](const BaseEntity* o) { return o != nullptr; }); }
};

TEST_F(RunTest, NewGameStartsAtLevelOneWithAFreshPlayerBackOnTheField) {
  GridPos old = playerCell();
  // Takes the player off the grid so that startNewGame has to find it a cell; a player still on
  // the field would keep its place.
  g().cellAt(old.x, old.y).occupant = nullptr;
  EntPlayer& p = g().player(0);
  p.score = 4321;
  p.life = -5;
  p.dead = 1;
  g().levelNumber = 17;
  g().levelSource = 1;
  g().bonusKind = 3;
  g().levelHint[0] = 'x';
  setFakeClock(50000);
  startNewGame();
  GridPos cell = playerCell();
  ASSERT_NE(cell, GridPos(-1, -1));
  EXPECT_EQ(p.position(), cell);
  EXPECT_EQ(g().levelNumber, 1);
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.life, 100);
  EXPECT_EQ(p.dead, 0);
  EXPECT_EQ(g().levelSource, 0);
  EXPECT_EQ(g().bonusKind, 0);
  EXPECT_EQ(g().levelHint[0], '\0');
  EXPECT_EQ(g().hatTimerLast, 50000);
  EXPECT_EQ(g().wellTimerLast, 50000);
  EXPECT_GT(g().boxCount, 0);
}

TEST_F(RunTest, RandomLevelsHoldTheirPiecesInRangeAroundThePlayer) {
  for (int round = 0; round < 20; ++round) {
    // Twenty rounds put the player in every column and every row, for example (13, 2) in round 13
    // and (0, 6) in round 17.
    movePlayer(round % 17, round % 11);
    g().levelComplete = 1;
    advanceLevel();
    EXPECT_EQ(g().levelComplete, 0);
    EXPECT_EQ(playerCell(), GridPos(round % 17, round % 11));
    int pushable = 0;
    for (int i = 0; i < g().boxCount; ++i) pushable += g().boxes[i].pushable;
    EXPECT_GE(pushable, 11);
    EXPECT_LE(pushable, 50);
    EXPECT_GE(g().boxCount - pushable, 4);
    EXPECT_LE(g().boxCount - pushable, 28);
    // Each row is variety, least and most. With 50 pushable boxes, 28 fixed ones and 4
    // butterflies, the upper limits add up to 163 pieces, which fit beside the player in the 187
    // cells.
    const int ranges[][3] = {{VarietyR, 3, 30}, {VarietyP, 3, 40}, {VarietyB, 1, 8}, {VarietyS, 1, 3}};
    for (const auto& r : ranges) {
      EXPECT_GE(countVariety(r[0]), r[1]) << "variety " << r[0];
      EXPECT_LE(countVariety(r[0]), r[2]) << "variety " << r[0];
    }
    EXPECT_LE(g().butterflyCount, 4);
    // Equality also shows that no other variety was placed and that each mushroom still holds its
    // cell.
    EXPECT_EQ(g().mushroomCount, countVariety(VarietyR) + countVariety(VarietyP) + countVariety(VarietyB) +
                                     countVariety(VarietyS));
    // Every piece in its own cell: the occupied cells add up to the pieces placed.
    EXPECT_EQ(occupiedCells(), 1 + g().boxCount + g().mushroomCount + g().butterflyCount);
  }
}

TEST_F(RunTest, NewGameLeavesAPlayerOnTheFieldWhereItStands) {
  movePlayer(13, 2);
  startNewGame();
  EXPECT_EQ(playerCell(), GridPos(13, 2));
  EXPECT_EQ(g().player(0).position(), GridPos(13, 2));
}

// The well and hat timers show their pieces through entry 0; a new level must not inherit one.
TEST_F(RunTest, NewLevelsPutTheTimedWellAndHatAway) {
  g().wells[0].active = 1;
  g().hats[0].active = 1;
  buildRandomLevel();
  EXPECT_EQ(g().wells[0].active, 0);
  EXPECT_EQ(g().hats[0].active, 0);
}

TEST_F(RunTest, EachCompletedLevelRaisesTheNumberAndRestartsTheGetReady) {
  startNewGame();
  EXPECT_EQ(g().levelNumber, 1);
  // Marks the level as running, so the 0 expected below shows that the get-ready was restarted.
  g().levelStarted = 1;
  setFakeClock(9000);
  g().levelComplete = 1;
  advanceLevel();
  EXPECT_EQ(g().levelNumber, 2);
  EXPECT_EQ(g().levelStarted, 0);
  EXPECT_EQ(g().readyStartTicks, 9000);
}

TEST_F(RunTest, TheFirstSetUpLeavesTheGetReadyAlone) {
  firstSetupFlag = true;
  g().levelStarted = 1;
  g().readyStartTicks = 77;
  buildRandomLevel();
  EXPECT_FALSE(firstSetupFlag);
  EXPECT_EQ(g().levelStarted, 1);
  EXPECT_EQ(g().readyStartTicks, 77);
  // The flag was cleared by the first build, so this second one does reset levelStarted.
  buildRandomLevel();
  EXPECT_EQ(g().levelStarted, 0);
}

TEST_F(RunTest, BonusLevelsDoNotCountAndTheNextLevelDoes) {
  startNewGame();
  g().bonusPending = 1;
  g().bonusKind = 1;
  buildRandomLevel();
  EXPECT_EQ(g().levelNumber, 1);
  EXPECT_EQ(g().boxCount, 0);
  EXPECT_EQ(g().butterflyCount, 0);
  EXPECT_GE(countVariety(VarietyR), 11);
  EXPECT_LE(countVariety(VarietyR), 50);
  ASSERT_EQ(countVariety(Exit), 1);

  g().bonusPending = 0;  // the renderer clears it on the next frame
  // Relies on the Exit being the last mushroom put in the pool. Interacting with it sets
  // levelComplete, which leads on to advanceLevel.
  EntMushroom& exitMushroom = g().mushrooms[g().mushroomCount - 1];
  exitMushroom.interact(1, &g().player(0));
  ASSERT_EQ(g().levelComplete, 1);
  advanceLevel();
  EXPECT_EQ(g().levelNumber, 2);
  EXPECT_EQ(g().bonusKind, 0);
  EXPECT_GT(g().boxCount, 0);
}

TEST_F(RunTest, MoleLevelHoldsOnlyItsExitInTheBottomRow) {
  movePlayer(3, 3);
  g().bonusPending = 1;
  g().bonusKind = 2;
  buildRandomLevel();
  EXPECT_EQ(g().mushroomCount, 1);
  EXPECT_EQ(g().cellAt(8, 10).occupant, &g().mushrooms[0]);
  EXPECT_EQ(g().mushrooms[0].variety, Exit);
  // The two cells are the player's and the Exit's.
  EXPECT_EQ(occupiedCells(), 2);
}

// The Exit must not overwrite a player standing in its cell, or the level could never be won.
TEST_F(RunTest, MoleExitMovesAsideForAPlayerInItsCell) {
  movePlayer(8, 10);
  g().bonusPending = 1;
  g().bonusKind = 2;
  buildRandomLevel();
  EXPECT_EQ(g().cellAt(8, 10).occupant, &g().player(0));
  ASSERT_EQ(countVariety(Exit), 1);
  EXPECT_EQ(g().mushrooms[0].position(), GridPos(7, 10));
}

TEST_F(RunTest, UnknownBonusKindLeavesAnEmptyField) {
  g().bonusPending = 1;
  g().bonusKind = 3;
  buildRandomLevel();
  EXPECT_EQ(occupiedCells(), 1);
  // The test never sets levelNumber, so 0 is the fixture's starting value, left unraised by the
  // bonus build.
  EXPECT_EQ(g().levelNumber, 0);
}

TEST_F(RunTest, RestartTakesBackTheLevelsGainAndASixth) {
  struct Case {
    int score, start, expected;
  };
  // The amount taken off is the size of (score - start + score / 6), in whole numbers. 1200 from
  // 1000 loses 200 + 200 and ends at 800. 100 from 700 gives -600 + 16 = -584, so 584 comes off
  // and leaves -484: a score below its start still drops.
  const Case cases[] = {{1200, 1000, 800}, {100, 700, -484}, {600, 500, 400}};
  writeFile("maps/1.mrl", "");  // an empty map of the nameless pack, level 1
  g().levelNumber = 1;
  for (const Case& c : cases) {
    g().levelSource = 1;
    g().menu.open = 1;
    // Must not be 0, or the restart would do nothing. The value 30 also shows that life is kept,
    // not refilled to 100.
    g().player(0).life = 30;
    g().player(0).score = c.score;
    g().levelStartScore = c.start;
    restartLevel();
    EXPECT_EQ(g().player(0).score, c.expected) << c.score << " from " << c.start;
    EXPECT_EQ(g().player(0).life, 30);
    EXPECT_EQ(g().menu.open, 0);
  }
}

TEST_F(RunTest, RestartWithoutLifeDoesNothing) {
  g().levelSource = 1;
  g().player(0).life = 0;
  // Same numbers as the first case above, which would fall to 800 if the restart went ahead.
  g().player(0).score = 1200;
  g().levelStartScore = 1000;
  restartLevel();
  EXPECT_EQ(g().player(0).score, 1200);
}

// SPDX-License-Identifier: MIT
// The maze level: the walk's wall table, the dead-end jump (also when the last direction drawn is
// open), the bound on a step's draws, and over many seeds: every cell visited, no box on the path
// or the player, and the level's pieces, purple power and untouched level state.
#include "levels/maze.h"

#include <cstdlib>
#include <vector>

#include "core/game.h"
#include "levels/setup.h"
#include "support/field.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {

// Scripted walk directions; once the script runs out, 1, 2, 3, 4 over and over.
std::vector<int32_t> script;
size_t scriptIndex = 0;
int32_t drawsMade = 0;
int32_t scriptedDraw() {
  ++drawsMade;
  if (scriptIndex < script.size()) return script[scriptIndex++];
  return 1 + static_cast<int32_t>(scriptIndex++ % 4);
}
void useScript(std::vector<int32_t> directions) {
  script = std::move(directions);
  scriptIndex = 0;
  drawsMade = 0;
}

class MazeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    emptyField();
  }
  // An empty field and pools with player 0 in the bottom-right corner.
  void emptyField() {
    clearField();
    emptyPiecePools();
    placePlayer(16, 10);
  }
  void placePlayer(int32_t x, int32_t y) {
    EntPlayer& p = g().player(0);
    g().cellAt(p.x, p.y).occupant = nullptr;
    putPiece(p, x, y);
  }
  bool boxAt(int32_t x, int32_t y) {
    const BaseEntity* o = g().cellAt(x, y).occupant;
    return o && o >= &g().boxes[0] && o < &g().boxes[kPoolSize];
  }
  int countVariety(int variety) { return mushroomsOnField(variety); }
};

}  // namespace

TEST_F(MazeTest, WallsFollowTheTurnTable) {
  // From (8, 5) the walk first moves p (no walls), then turns to d around the cell it reached.
  struct Case {
    int32_t p, d;
    std::vector<GridPos> walls;  // offsets from the turning cell
  };
  const GridPos N(0, -1), S(0, 1), W(-1, 0), E(1, 0), NW(-1, -1), NE(1, -1), SW(-1, 1), SE(1, 1);
  const Case cases[] = {
      {MazeUp, MazeUp, {W, E}},          {MazeDown, MazeDown, {W, E}},      {MazeUp, MazeLeft, {E, NE, N}},
      {MazeUp, MazeRight, {W, NW, N}},   {MazeDown, MazeLeft, {E, SE, S}},  {MazeDown, MazeRight, {W, SW, S}},
      {MazeLeft, MazeLeft, {N, S}},      {MazeRight, MazeRight, {N, S}},    {MazeLeft, MazeUp, {S, SW, W}},
      {MazeLeft, MazeDown, {W, N, NW}},  {MazeRight, MazeUp, {E, SE, S}},   {MazeRight, MazeDown, {NE, E, N}},
  };
  for (const Case& c : cases) {
    emptyField();
    useScript({c.p, c.d});
    MazeWalk walk(GridPos(8, 5));
    ASSERT_TRUE(walk.step(scriptedDraw));
    const GridPos turn = walk.cell;
    ASSERT_TRUE(walk.step(scriptedDraw));
    int boxes = 0;
    for (int x = 0; x < kGridColumns; ++x)
      for (int y = 0; y < kGridRows; ++y) boxes += boxAt(x, y);
    EXPECT_EQ(boxes, static_cast<int>(c.walls.size())) << "p " << c.p << " d " << c.d;
    for (size_t i = 0; i < c.walls.size(); ++i) {
      const int32_t x = turn.x + c.walls[i].x, y = turn.y + c.walls[i].y;
      ASSERT_TRUE(boxAt(x, y)) << "p " << c.p << " d " << c.d << " wall " << x << "," << y;
      // Built in the table's order: pool entry i.
      EXPECT_EQ(g().cellAt(x, y).occupant, &g().boxes[i]) << "p " << c.p << " d " << c.d;
      EXPECT_TRUE(walk.visited[x][y]);
    }
    EXPECT_EQ(walk.previous, c.d);
  }

  // A wall cell holding the player gets no box, but the walk counts it as a wall all the same.
  emptyField();
  placePlayer(9, 4);
  useScript({MazeRight, MazeRight});
  MazeWalk walk(GridPos(8, 5));
  walk.step(scriptedDraw);
  walk.step(scriptedDraw);
  EXPECT_EQ(g().cellAt(9, 4).occupant, &g().player(0));
  EXPECT_TRUE(walk.visited[9][4]);
  EXPECT_TRUE(boxAt(9, 6));
}

TEST_F(MazeTest, ADeadEndJumpsToTheFirstUnvisitedCellEvenWithItsLastDirectionOpen) {
  // (16, 0) after a step right: left visited, up and right outside, down open but drawn last.
  useScript({MazeRight, MazeLeft, MazeUp, MazeRight, MazeDown});
  MazeWalk walk(GridPos(15, 0));
  ASSERT_TRUE(walk.step(scriptedDraw));
  ASSERT_EQ(walk.cell, GridPos(16, 0));
  ASSERT_TRUE(walk.step(scriptedDraw));
  EXPECT_EQ(walk.cell, GridPos(0, 0));
  EXPECT_EQ(walk.previous, MazeRight);
  EXPECT_TRUE(walk.visited[0][0]);
  EXPECT_FALSE(walk.visited[16][1]);

  // The next dead end in row order skips what is visited: (0, 0) to (14, 0) are left. Its last
  // new direction is off the field, so one more draw inside the field ends the step.
  for (int x = 1; x <= 14; ++x) walk.visited[x][0] = true;
  walk.visited[0][1] = true;
  useScript({MazeRight, MazeDown, MazeLeft, MazeUp, MazeUp, MazeDown, MazeLeft});
  ASSERT_TRUE(walk.step(scriptedDraw));
  EXPECT_EQ(walk.cell, GridPos(1, 1));
  EXPECT_EQ(drawsMade, 6);
}

TEST_F(MazeTest, AStepThatCannotDrawEveryDirectionGivesUpAsADeadEnd) {
  useScript(std::vector<int32_t>(5000, MazeUp));  // always off the field from row 0
  MazeWalk walk(GridPos(5, 0));
  ASSERT_TRUE(walk.step(scriptedDraw));
  EXPECT_EQ(drawsMade, MazeWalk::kMaxDrawsPerStep);
  EXPECT_EQ(walk.cell, GridPos(0, 0));
}

TEST_F(MazeTest, EveryWalkVisitsTheWholeFieldAndKeepsItsPathFree) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    emptyField();
    std::srand(seed);
    placePlayer(std::rand() % kGridColumns, std::rand() % kGridRows);
    const GridPos playerCell = g().player(0).position();
    MazeWalk walk(GridPos(std::rand() % kGridColumns, std::rand() % kGridRows));
    std::vector<GridPos> path = {walk.cell};
    int steps = 0;
    while (walk.step()) {
      path.push_back(walk.cell);
      ASSERT_LE(++steps, kCellCount) << "seed " << seed;
    }
    for (int x = 0; x < kGridColumns; ++x)
      for (int y = 0; y < kGridRows; ++y) ASSERT_TRUE(walk.visited[x][y]) << "seed " << seed << " " << x << "," << y;
    for (GridPos c : path) {
      if (c == playerCell) continue;
      ASSERT_EQ(g().cellAt(c.x, c.y).occupant, nullptr) << "seed " << seed << " path cell " << c.x << "," << c.y;
    }
    ASSERT_EQ(g().cellAt(playerCell.x, playerCell.y).occupant, &g().player(0)) << "seed " << seed;
  }
}

TEST_F(MazeTest, TheLevelHoldsItsPiecesAndLeavesTheLevelStateAlone) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    emptyField();
    std::srand(seed);
    placePlayer(std::rand() % kGridColumns, std::rand() % kGridRows);
    const GridPos playerCell = g().player(0).position();
    g().levelNumber = 7;
    g().bonusPending = 1;
    g().bonusKind = 3;
    g().levelStarted = 1;
    g().readyStartTicks = 1234;
    g().wells[0].active = 1;
    g().hats[0].active = 1;
    setFakeClock(90000);
    buildMazeLevel();

    EXPECT_EQ(g().cellAt(playerCell.x, playerCell.y).occupant, &g().player(0)) << "seed " << seed;
    EXPECT_EQ(g().player(0).purple, 1);
    EXPECT_EQ(g().levelNumber, 7);
    EXPECT_EQ(g().bonusPending, 1);
    EXPECT_EQ(g().bonusKind, 3);
    EXPECT_EQ(g().levelStarted, 1);
    EXPECT_EQ(g().readyStartTicks, 1234);
    EXPECT_EQ(g().wells[0].active, 0);
    EXPECT_EQ(g().hats[0].active, 0);
    EXPECT_EQ(countVariety(Exit), 1) << "seed " << seed;
    ASSERT_EQ(countVariety(Numbered), 1) << "seed " << seed;
    EXPECT_GE(countVariety(VarietyR), 11);
    EXPECT_LE(countVariety(VarietyR), 50);
    EXPECT_GE(countVariety(VarietyS), 2);
    EXPECT_LE(countVariety(VarietyS), 4);
    EXPECT_LE(g().butterflyCount, 4);
    for (int i = 0; i < g().mushroomCount; ++i) {
      const EntMushroom& m = g().mushrooms[i];
      if (m.variety != Numbered) continue;
      EXPECT_GE(m.value, 100);
      EXPECT_LE(m.value, 999);
    }
    EXPECT_GT(g().boxCount, 30) << "seed " << seed;
    for (int i = 0; i < g().boxCount; ++i) EXPECT_EQ(g().boxes[i].pushable, 1);
  }
}

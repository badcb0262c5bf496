// SPDX-License-Identifier: MIT
// Tap-to-walk with the path search in place: a held pointer walks the whole route around a wall
// and bumps the piece on the target, searching again from the player's cell every 10 ms; an
// unreachable target falls back to the single step.
#include <vector>

#include "core/game.h"
#include "player/path_search.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "support/field.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {

// Counts the bumps it receives and never moves.
class Bumpee : public BaseEntity {
 public:
  Bumpee() { active = 1; }
  void interact(int32_t code, BaseEntity* other) override {
    if (code == 1 && other == &game().player(0)) ++bumps;
  }
  int bumps = 0;
};

class TapToWalkRouteTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    loopState() = LoopState();
    lastPathTime = 0;
    g().menu.open = 0;
    g().levelStarted = 1;
    clearField();
    putPiece(player(), 5, 5);
  }
  void TearDown() override {
    loopState() = LoopState();
    GameTest::TearDown();
  }
  EntPlayer& player() { return g().player(0); }
  void put(BaseEntity& piece, int32_t x, int32_t y) { putPiece(piece, x, y); }
  void pointAtCell(int x, int y) {
    loopState().pointerX = 8 + 18 * x + 5;
    loopState().pointerY = 22 + 18 * y + 5;
  }

  PathSearch search_;
  Bumpee wall_[5];
  Bumpee target_;
};

}  // namespace

TEST_F(TapToWalkRouteTest, AHeldPointerWalksTheWholeRouteAroundAWallAndBumpsTheTarget) {
  // A wall across column 7, rows 3 to 7, between the player at (5, 5) and the target at (9, 5).
  for (int i = 0; i < 5; ++i) put(wall_[i], 7, 3 + i);
  put(target_, 9, 5);
  pointAtCell(9, 5);

  std::vector<GridPos> expected;
  ASSERT_TRUE(search_.findPath(expected, {5, 5}, {9, 5}));
  ASSERT_EQ(expected.size(), 10u);  // round the wall: 3 up, 4 across, 3 down, the last one a bump

  // Loop passes 10 ms apart with the pointer held; a game tick every 30 ms.
  std::vector<GridPos> visited = {player().position()};
  for (int pass = 0; pass < 600 && target_.bumps == 0; ++pass) {
    advanceFakeClock(10);
    tapToWalk();
    if (pass % 3 == 0) player().update();
    if (player().position() != visited.back()) visited.push_back(player().position());
  }
  EXPECT_EQ(target_.bumps, 1);
  // The player walked the first route's cells, one by one, and stopped before the target.
  expected.insert(expected.begin(), GridPos(5, 5));
  expected.pop_back();
  EXPECT_EQ(visited, expected);
}

TEST_F(TapToWalkRouteTest, SearchesAgainFromThePlayersCellEveryTenMilliseconds) {
  pointAtCell(5, 1);
  setFakeClock(5000);
  tapToWalk();
  EXPECT_EQ(lastPathTime, 5000);
  EXPECT_EQ(player().path, (std::vector<GridPos>{{5, 4}, {5, 3}, {5, 2}, {5, 1}}));

  // The player steps up; the next search, 10 ms later, starts from its new cell.
  player().update();
  ASSERT_EQ(player().position(), GridPos(5, 4));
  advanceFakeClock(9);
  tapToWalk();
  EXPECT_EQ(player().path, (std::vector<GridPos>{{5, 4}, {5, 3}, {5, 2}, {5, 1}}));
  advanceFakeClock(1);
  tapToWalk();
  EXPECT_EQ(lastPathTime, 5010);
  EXPECT_EQ(player().path, (std::vector<GridPos>{{5, 3}, {5, 2}, {5, 1}}));
  EXPECT_EQ(player().pathIndex, 0);
}

TEST_F(TapToWalkRouteTest, AnUnreachableTargetSendsOneStepAndNoRoute) {
  // Three columns right and one row up, walled in on all four sides.
  Bumpee walls[4];
  put(walls[0], 7, 4);
  put(walls[1], 9, 4);
  put(walls[2], 8, 3);
  put(walls[3], 8, 5);
  pointAtCell(8, 4);
  player().facing = Up;
  setFakeClock(5000);
  tapToWalk();
  EXPECT_EQ(player().facing, Right);
  EXPECT_EQ(player().position(), GridPos(6, 5));
  EXPECT_TRUE(player().path.empty());
  EXPECT_EQ(lastPathTime, 0);
}

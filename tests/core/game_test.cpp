// SPDX-License-Identifier: MIT
// The game record right after construction, the grid's geometry and the order of its sweeps.
#include <cmath>
#include <limits>
#include <vector>

#include "core/renderer.h"
#include "core/tick.h"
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

TEST(GridPosTest, DistancesTruncateAndEqualityNeedsBothFields) {
  struct Case {
    GridPos to;
    int32_t distance;
  };
  const Case cases[] = {
      {GridPos(1, 1), 1}, {GridPos(2, 1), 2}, {GridPos(2, 2), 2}, {GridPos(3, 0), 3}, {GridPos(-3, -4), 5}};
  for (const Case& c : cases) EXPECT_EQ(GridPos().distanceTo(c.to.x, c.to.y), c.distance) << c.to.x << "," << c.to.y;
  EXPECT_EQ(GridPos(4, 5).manhattanTo(1, 9), 7);
  EXPECT_EQ(GridPos(3, 4), GridPos(3, 4));
  EXPECT_NE(GridPos(3, 4), GridPos(4, 3));
}

// The straightforward form: the square root in double precision, truncated.
int32_t doubleDistance(GridPos from, int32_t x, int32_t y) {
  double dx = static_cast<double>(x) - from.x;
  double dy = static_cast<double>(y) - from.y;
  return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

TEST(GridPosTest, DistanceAgreesWithTheDoubleFormOnTheFieldAndFarBeyondIt) {
  // Every offset of cells or screen points, from origins whose subtraction would overflow 32 bits.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const GridPos origins[] = {GridPos(0, 0), GridPos(16, 10), GridPos(kMin, kMax - 400), GridPos(kMax - 400, kMin)};
  for (GridPos from : origins)
    for (int32_t dx = -400; dx <= 400; ++dx)
      for (int32_t dy = -400; dy <= 400; ++dy) {
        const int32_t x = from.x + (from.x < 0 ? std::abs(dx) : dx), y = from.y + (from.y < 0 ? std::abs(dy) : dy);
        ASSERT_EQ(from.distanceTo(x, y), doubleDistance(from, x, y)) << from.x << "," << from.y << " to " << x << "," << y;
      }
}

TEST(GridPosTest, FarDistancesAreExactAndTheUnholdableOnesSaturate) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    GridPos from, to;
    int32_t distance;
  };
  const Case cases[] = {
      {GridPos(0, 0), GridPos(46340, 46340), 65534},        // the last sum of squares in 32 bits
      {GridPos(0, 0), GridPos(46341, 46341), 65536},        // the first past them
      {GridPos(0, 0), GridPos(65536, 0), 65536},
      {GridPos(0, 0), GridPos(1 << 25, 1 << 25), 47453132},  // 2^25 * sqrt(2), truncated
      // The double sum rounds up to the next square here and gives 134217729.
      {GridPos(0, 0), GridPos(1 << 27, 1 << 14), 134217728},
      {GridPos(0, 0), GridPos(kMax, 0), kMax},
      {GridPos(0, 0), GridPos(kMin, 0), kMax},  // 2^31 is one past what the result holds
      {GridPos(kMin, kMin), GridPos(kMax, kMax), kMax},
      {GridPos(kMin, kMin), GridPos(889516852, 889516852), kMax},  // squares summing to just over 2^64
      {GridPos(0, 0), GridPos(1518500250, 1518500249), kMax},  // the largest distance that fits
      {GridPos(0, 0), GridPos(1518500250, 1518500250), kMax},  // 2^31 along the diagonal
      {GridPos(0, 0), GridPos(1518500249, 1518500249), 2147483646},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.from.distanceTo(c.to.x, c.to.y), c.distance) << c.to.x << "," << c.to.y;
}

TEST(GridPosTest, TheFieldHoldsItsEdgeCellsAndNothingPastThem) {
  for (GridPos in : {GridPos(0, 0), GridPos(16, 0), GridPos(0, 10), GridPos(16, 10)})
    EXPECT_TRUE(onField(in)) << in.x << "," << in.y;
  for (GridPos out : {GridPos(-1, 5), GridPos(17, 5), GridPos(8, -1), GridPos(8, 11)})
    EXPECT_FALSE(onField(out)) << out.x << "," << out.y;
}

TEST_F(GameTest, PointsFindTheCellOnePixelRightOfAndBelowItsCorner) {
  struct Case {
    int32_t px, py;
    GridPos cell;
  };
  const Case cases[] = {{8, 22, GridPos(-1, -1)},    {9, 23, GridPos(0, 0)},    {26, 40, GridPos(0, 0)},
                        {27, 41, GridPos(1, 1)},     {26, 41, GridPos(0, 1)},   {314, 220, GridPos(16, 10)},
                        {315, 221, GridPos(-1, -1)}, {100, 10, GridPos(-1, -1)}};
  for (const Case& c : cases) EXPECT_EQ(cellAtPoint(c.px, c.py), c.cell) << c.px << "," << c.py;
}

namespace {
// Notes in a shared log when it is updated or drawn.
class SweepRecorder : public BaseEntity {
 public:
  void update() override { log->push_back(position()); }
  void draw() override { log->push_back(position()); }
  std::vector<GridPos>* log = nullptr;
};
}  // namespace

// Both sweeps go row by row from the top, each row from the left: a piece further right in an
// upper row comes before one further left in a lower row.
TEST_F(GameTest, TickAndFrameSweepRowsTopDownAndColumnsLeftToRight) {
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) g().cellAt(x, y).occupant = nullptr;
  std::vector<GridPos> log;
  const GridPos cells[] = {GridPos(5, 1), GridPos(6, 0), GridPos(4, 0)};
  SweepRecorder pieces[3];
  for (int i = 0; i < 3; ++i) {
    pieces[i].log = &log;
    pieces[i].setPosition(cells[i].x, cells[i].y);
    g().cellAt(cells[i].x, cells[i].y).occupant = &pieces[i];
  }
  const std::vector<GridPos> expected = {GridPos(4, 0), GridPos(6, 0), GridPos(5, 1)};
  gameTick();
  EXPECT_EQ(log, expected) << "game tick";
  log.clear();
  g().splashStart = -1;
  renderFrame();
  EXPECT_EQ(log, expected) << "frame";
}

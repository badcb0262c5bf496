// SPDX-License-Identifier: MIT
// Placement: scatter counts and distinct cells, stalks painted and wiped, and the behaviour on a
// field or pool too full for the request.
#include <set>
#include <utility>

#include "core/game.h"
#include "levels/setup.h"
#include "media/pixels.h"
#include "support/field.h"
#include "support/test_support.h"

// Fills the field to a chosen degree, runs the placement functions and checks that pools and grid
// agree. Each test starts with no occupied cell and with box and mushroom counts of zero, so pool
// indexes start at 0. The full-field tests use fixed boxes to leave an exact number of free cells.
// The last test compares the painted grid image pixel by pixel with a copy that has one stalk
// drawn on it.
class SetupTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    emptyField();
  }
  void emptyField() {
    clearField();
    g().boxCount = 0;
    g().mushroomCount = 0;
  }
  // Fills every empty cell but `leave` of them with fixed boxes.
  void fillField(int leave) {
    // Counted once and then lowered for each box. Filling runs down each column from the left, so
    // fillField(3) on an empty field leaves (16, 8), (16, 9) and (16, 10). Nothing is placed if no
    // more than `leave` cells are empty.
    int empty = countCells([](const BaseEntity* o) { return !o; });
    for (int x = 0; x < kGridColumns && empty > leave; ++x)
      for (int y = 0; y < kGridRows && empty > leave; ++y)
        if (!g().cellAt(x, y).occupant) {
          g().placeFromPool(g().boxes, g().boxCount, x, y, [](EntBox& b) { b.setUpBox(0); });
          --empty;
        }
  }
  // Every entry of a pool range stands in its own cell, which points back at it.
  template <class Piece>
  void expectOnDistinctCells(Piece* pool, int from, int to) {
    // Entries sharing a cell collapse into one in the set, making it smaller than the half-open
    // range from..to.
    std::set<std::pair<int, int>> cells;
    for (int i = from; i < to; ++i) {
      EXPECT_EQ(g().cellAt(pool[i].x, pool[i].y).occupant, &pool[i]);
      cells.insert({pool[i].x, pool[i].y});
    }
    EXPECT_EQ(static_cast<int>(cells.size()), to - from);
  }
};

TEST_F(SetupTest, ScatterCountsStayInRangeOnDistinctCells) {
  for (int round = 0; round < 30; ++round) {
    emptyField();
    scatterBoxes(3, 28, 0);
    // The lower argument is exclusive and the upper one inclusive: 3 and 28 give 4 to 28 boxes,
    // and 0 and 3 below give 1 to 3 mushrooms.
    EXPECT_GE(g().boxCount, 4);
    EXPECT_LE(g().boxCount, 28);
    for (int i = 0; i < g().boxCount; ++i) EXPECT_EQ(g().boxes[i].pushable, 0);
    scatterStalkedMushrooms(0, 3, VarietyS);
    EXPECT_GE(g().mushroomCount, 1);
    EXPECT_LE(g().mushroomCount, 3);
    for (int i = 0; i < g().mushroomCount; ++i) EXPECT_EQ(g().mushrooms[i].variety, VarietyS);
    expectOnDistinctCells(g().boxes, 0, g().boxCount);
    expectOnDistinctCells(g().mushrooms, 0, g().mushroomCount);
  }
}

TEST_F(SetupTest, PlacingOnAnOccupiedCellChangesNothing) {
  fillField(186);  // one box at (0, 0)
  placeStalkedMushroom(0, 0, VarietyR);
  EXPECT_EQ(g().mushroomCount, 0);
  placeStalkedMushroom(3, 4, VarietyP);
  ASSERT_EQ(g().mushroomCount, 1);
  EXPECT_EQ(g().cellAt(3, 4).occupant, &g().mushrooms[0]);
  EXPECT_EQ(g().mushrooms[0].variety, VarietyP);
}

TEST_F(SetupTest, AFullFieldHasNoRandomEmptyCellAndScattersPlaceNothing) {
  fillField(0);
  EXPECT_EQ(randomEmptyCell(), GridPos(-1, -1));
  const int boxes = g().boxCount;
  scatterBoxes(10, 50, 1);
  scatterStalkedMushrooms(10, 50, VarietyR);
  EXPECT_EQ(g().boxCount, boxes);
  EXPECT_EQ(g().mushroomCount, 0);
}

TEST_F(SetupTest, ScattersPlaceAsManyAsFit) {
  fillField(3);
  scatterStalkedMushrooms(10, 50, VarietyR);
  EXPECT_EQ(g().mushroomCount, 3);
  expectOnDistinctCells(g().mushrooms, 0, 3);
  EXPECT_EQ(randomEmptyCell(), GridPos(-1, -1));

  emptyField();
  // Leaves only two free pool entries on an empty field. The request is for at least 11 boxes, so
  // the pool, not the field, has to stop the scatter.
  g().boxCount = kPoolSize - 2;
  scatterBoxes(10, 50, 1);
  EXPECT_EQ(g().boxCount, kPoolSize);
}

TEST_F(SetupTest, RandomEmptyCellFindsTheOnlyFreeCell) {
  fillField(0);
  // One free cell among 187 must still be found, which a few random tries alone could easily miss.
  g().cellAt(11, 7).occupant = nullptr;
  EXPECT_EQ(randomEmptyCell(), GridPos(11, 7));
}

TEST_F(SetupTest, StalksArePaintedUnderMushroomsUntilTheGridIsRepainted) {
  SDL_Surface* stalk = g().images.find("sprites/stalk.fif");
  SDL_Surface* clean = g().images.find("sprites/grid.fif");
  if (!stalk || !clean || !g().gridImage) GTEST_SKIP() << "sprites not generated";
  const Cell& c = g().cellAt(5, 5);
  // The clean field with the stalk at its place under the mushroom's cell.
  SDL_Surface* stalked = SDL_ConvertSurface(clean, clean->format, SDL_SWSURFACE);
  drawImage(stalk, stalked, c.screenX + 3, c.screenY + 3);
  // Compares raw pixel values, so the grid image and the expected surface need the same pixel
  // format.
  auto differingFrom = [&](SDL_Surface* expected) {
    int n = 0;
    for (int y = 0; y < expected->h; ++y)
      for (int x = 0; x < expected->w; ++x) n += getPixel(g().gridImage, x, y) != getPixel(expected, x, y);
    return n;
  };
  repaintGridImage();
  EXPECT_EQ(differingFrom(clean), 0);
  placeStalkedMushroom(5, 5, VarietyR);
  // Shows that the stalk is visible at all; otherwise matching the stalked copy would prove
  // nothing.
  EXPECT_GT(differingFrom(clean), 0);
  EXPECT_EQ(differingFrom(stalked), 0);
  g().cellAt(5, 5).occupant = nullptr;  // eaten: the stalk stays
  EXPECT_EQ(differingFrom(stalked), 0);
  repaintGridImage();
  EXPECT_EQ(differingFrom(clean), 0);
  SDL_FreeSurface(stalked);
}

// SPDX-License-Identifier: MIT
// The path search: the routes it must choose, goals that hold a piece, blocked and walled-in
// targets, the goal closing as the open list runs dry, start equal to goal, the diagnostic dump,
// and the same routes and lists as the plain form (scanning the lists) over many random fields.
#include "player/path_search.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/field.h"
#include "support/test_support.h"

namespace {

// The search written the plain way: linear lookups in both lists and a full exchange sort of the
// open list after every change. The game's search must behave exactly like it.
struct LiteralSearch {
  std::vector<SearchNode> open, closed;

  static int find(const std::vector<SearchNode>& list, int32_t x, int32_t y) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].x == x && list[i].y == y) return static_cast<int>(i);
    return -1;
  }
  void sortOpen() {
    for (bool exchanged = true; exchanged;) {
      exchanged = false;
      for (size_t i = 0; i + 1 < open.size(); ++i) {
        if (open[i].g + open[i].h > open[i + 1].g + open[i + 1].h) {
          std::swap(open[i], open[i + 1]);
          exchanged = true;
        }
      }
    }
  }
  bool findPath(std::vector<GridPos>& out, GridPos start, GridPos goal) {
    open.clear();
    closed.clear();
    open.push_back(SearchNode{start.x, start.y, 0, 0, 0, 0});
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (;;) {
      SearchNode cur = open.front();
      closed.push_back(cur);
      open.erase(open.begin());
      for (int k = 0; k < 4; ++k) {
        int32_t nx = cur.x + dx[k], ny = cur.y + dy[k];
        if (nx < 0 || nx > 16 || ny < 0 || ny > 10) continue;
        if (find(closed, nx, ny) >= 0) continue;
        if (game().cellAt(nx, ny).occupant && !(nx == goal.x && ny == goal.y)) continue;
        int i = find(open, nx, ny);
        if (i < 0) {
          open.push_back(SearchNode{nx, ny, cur.g + 1, std::abs(nx - goal.x) + std::abs(ny - goal.y), cur.x, cur.y});
          sortOpen();
        } else if (cur.g + 1 < open[i].g) {
          open[i].g = cur.g + 1;
          open[i].parentX = cur.x;
          open[i].parentY = cur.y;
          sortOpen();
        }
      }
      if (find(closed, goal.x, goal.y) >= 0) break;
      if (open.empty()) return false;
    }
    std::vector<GridPos> back;
    for (GridPos c = goal; c != start;) {
      back.push_back(c);
      const SearchNode& n = closed[find(closed, c.x, c.y)];
      c = GridPos(n.parentX, n.parentY);
    }
    out.insert(out.end(), back.rbegin(), back.rend());
    return true;
  }
};

bool sameNodes(const std::vector<SearchNode>& a, const std::vector<SearchNode>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SearchNode& p, const SearchNode& q) {
    return p.x == q.x && p.y == q.y && p.g == q.g && p.h == q.h && p.parentX == q.parentX && p.parentY == q.parentY;
  });
}

class PathSearchTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    clearField();
  }
  // Puts an active blocker into each listed cell.
  void block(std::initializer_list<GridPos> cells) {
    for (GridPos c : cells) put(c.x, c.y);
  }
  BaseEntity& put(int32_t x, int32_t y) {
    BaseEntity& b = blockers_[x][y];
    b.active = 1;
    putPiece(b, x, y);
    return b;
  }
  std::vector<GridPos> route(GridPos from, GridPos to, bool* found = nullptr) {
    std::vector<GridPos> out;
    bool ok = search_.findPath(out, from, to);
    if (found) *found = ok;
    return out;
  }

  PathSearch search_;
  BaseEntity blockers_[kGridColumns][kGridRows];
};

using Route = std::vector<GridPos>;

}  // namespace

TEST_F(PathSearchTest, ChoosesTheRouteTheNeighbourOrderAndTieOrderGive) {
  struct Case {
    GridPos from, to;
    Route expected;
  };
  const Case cases[] = {
      {{5, 5}, {5, 2}, {{5, 4}, {5, 3}, {5, 2}}},
      {{0, 0}, {2, 2}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}}},
      {{16, 10}, {14, 9}, {{15, 10}, {14, 10}, {14, 9}}},
  };
  for (const Case& c : cases) {
    bool found = false;
    EXPECT_EQ(route(c.from, c.to, &found), c.expected) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    EXPECT_TRUE(found);
  }
}

TEST_F(PathSearchTest, WalksAroundAWallAndEndsOnAnOccupiedGoal) {
  // A wall across column 6 from row 0 to row 4; the goal itself holds a piece, to be bumped.
  block({{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}});
  put(8, 1);
  Route r = route({4, 1}, {8, 1});
  ASSERT_EQ(r.size(), 12u);
  EXPECT_EQ(r.back(), GridPos(8, 1));
  EXPECT_EQ(r[4], GridPos(5, 5));
  EXPECT_EQ(r[5], GridPos(6, 5));
  GridPos at(4, 1);
  for (GridPos step : r) {
    EXPECT_EQ(step.manhattanTo(at.x, at.y), 1) << "jump to " << step.x << "," << step.y;
    if (step != GridPos(8, 1)) {
      EXPECT_EQ(g().cellAt(step.x, step.y).occupant, nullptr);
    }
    at = step;
  }
}

TEST_F(PathSearchTest, AWalledInTargetOrAnInactiveBlockerLeavesTheOutputAlone) {
  const Route before = {{9, 9}, {8, 8}};
  // Walled in on all four sides.
  block({{9, 4}, {11, 4}, {10, 3}, {10, 5}});
  Route out = before;
  EXPECT_FALSE(search_.findPath(out, {2, 2}, {10, 4}));
  EXPECT_EQ(out, before);

  // A piece out of play still blocks: here it closes the only way into the corner.
  clearField();
  put(1, 0);
  put(0, 1).active = 0;
  out = before;
  EXPECT_FALSE(search_.findPath(out, {5, 5}, {0, 0}));
  EXPECT_EQ(out, before);
}

TEST_F(PathSearchTest, FindsAGoalThatClosesAsTheOpenListRunsDry) {
  for (int x = 0; x < kGridColumns; ++x) put(x, 1);
  put(3, 0);
  EXPECT_EQ(route({0, 0}, {2, 0}), (Route{{1, 0}, {2, 0}}));
}

TEST_F(PathSearchTest, StartEqualToGoalIsFoundWithNothingToWalk) {
  Route out = {{3, 3}};
  EXPECT_TRUE(search_.findPath(out, {4, 4}, {4, 4}));
  EXPECT_EQ(out, (Route{{3, 3}}));
}

TEST_F(PathSearchTest, CellsOutsideTheGridAreNeverFound) {
  Route out;
  EXPECT_FALSE(search_.findPath(out, {4, 4}, {17, 4}));
  EXPECT_FALSE(search_.findPath(out, {-1, 0}, {4, 4}));
  EXPECT_FALSE(search_.findPath(out, {4, 4}, {4, -1}));
  EXPECT_TRUE(out.empty());
}

TEST_F(PathSearchTest, AppendsToWhatTheOutputAlreadyHolds) {
  Route out = {{7, 7}};
  EXPECT_TRUE(search_.findPath(out, {5, 5}, {5, 3}));
  EXPECT_EQ(out, (Route{{7, 7}, {5, 4}, {5, 3}}));
}

TEST_F(PathSearchTest, RoutesAndListsMatchThePlainFormOnRandomFields) {
  std::srand(20261215);
  LiteralSearch literal;
  int found = 0;
  for (int field = 0; field < 400; ++field) {
    clearField();
    const int density = std::rand() % 45;  // percent of blocked cells
    for (int x = 0; x < kGridColumns; ++x)
      for (int y = 0; y < kGridRows; ++y)
        if (std::rand() % 100 < density) put(x, y).active = static_cast<uint8_t>(std::rand() % 2);
    for (int pair = 0; pair < 10; ++pair) {
      GridPos from(std::rand() % kGridColumns, std::rand() % kGridRows);
      GridPos to(std::rand() % kGridColumns, std::rand() % kGridRows);
      if (from == to) continue;
      Route mine = {{1, 2}}, theirs = {{1, 2}};
      bool a = search_.findPath(mine, from, to);
      bool b = literal.findPath(theirs, from, to);
      ASSERT_EQ(a, b) << "field " << field << " " << from.x << "," << from.y << " -> " << to.x << "," << to.y;
      ASSERT_EQ(mine, theirs) << "field " << field << " " << from.x << "," << from.y << " -> " << to.x << "," << to.y;
      ASSERT_TRUE(sameNodes(search_.openList, literal.open)) << "field " << field;
      ASSERT_TRUE(sameNodes(search_.closedList, literal.closed)) << "field " << field;
      found += a;
    }
  }
  // Both outcomes must have been seen many times for the comparison to mean anything.
  EXPECT_GT(found, 1000);
  EXPECT_LT(found, 3800);
}

TEST_F(PathSearchTest, DumpAppendsBothListsInTheirOrder) {
  // Two expansions: (0, 0), then the goal (0, 1); the three nodes of f 3 stay in insertion order.
  ASSERT_EQ(route({0, 0}, {0, 1}), (Route{{0, 1}}));
  const std::string dump =
      "\n\n\n\n\nOpenList ::\n1 0, 0 0, 1, 2, 3\n1 1, 0 1, 2, 1, 3\n0 2, 0 1, 2, 1, 3\n"
      "\n\n\n\n\nClosedList ::\n0 0, 0 0, 0, 0, 0\n0 1, 0 0, 1, 0, 1\n";
  search_.dumpLists();
  search_.dumpLists();
  EXPECT_EQ(readFile("graphsearch.txt"), dump + dump);
}

TEST_F(PathSearchTest, TheLatestLiveSearchIsTheProgramsOne) {
  EXPECT_EQ(pathSearch(), &search_);
  {
    PathSearch other;
    EXPECT_EQ(pathSearch(), &other);
  }
  EXPECT_EQ(pathSearch(), nullptr);
}

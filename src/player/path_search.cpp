// SPDX-License-Identifier: MIT
// The A* search of tap-to-walk. The open list stays in ascending f with ties in insertion order
// and neighbours are tried left, right, up, down; together these pick one of several equally short
// routes. Per-cell tables answer "is this cell open or closed" without scanning the lists.
#include "player/path_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game.h"

namespace {
PathSearch* current = nullptr;

// Left, right, up, down: the order in which neighbours join the open list.
constexpr int32_t kNeighbourDx[4] = {-1, 1, 0, 0};
constexpr int32_t kNeighbourDy[4] = {0, 0, -1, 1};

int32_t fOf(const SearchNode& node) { return node.g + node.h; }

bool inGrid(int32_t x, int32_t y) { return x >= 0 && x < kGridColumns && y >= 0 && y < kGridRows; }

// The first place in [first, last) whose node has a greater f than f: a node put there goes
// behind every node of equal f, as a stable exchange sort of the whole list would leave it.
std::vector<SearchNode>::iterator behindEqualF(std::vector<SearchNode>::iterator first,
                                               std::vector<SearchNode>::iterator last, int32_t f) {
  return std::upper_bound(first, last, f, [](int32_t key, const SearchNode& node) { return key < fOf(node); });
}
}  // namespace

PathSearch::PathSearch() {
  // Every cell is in at most one of the lists, so neither ever grows during play.
  openList.reserve(kCellCount);
  closedList.reserve(kCellCount);
  current = this;
}

PathSearch::~PathSearch() {
  if (current == this) current = nullptr;
}

PathSearch* pathSearch() { return current; }

void PathSearch::addToOpen(const SearchNode& node) {
  openList.insert(behindEqualF(openList.begin(), openList.end(), fOf(node)), node);
  listOf_[node.x][node.y] = Open;
  openG_[node.x][node.y] = node.g;
}

void PathSearch::improveOpen(int32_t x, int32_t y, int32_t g, int32_t parentX, int32_t parentY) {
  // Improvements are rare (a unit-cost grid under a consistent heuristic), so a scan is fine here.
  auto node = std::find_if(openList.begin(), openList.end(), [x, y](const SearchNode& n) { return n.x == x && n.y == y; });
  node->g = g;
  node->parentX = parentX;
  node->parentY = parentY;
  openG_[x][y] = g;
  // Its f only fell: it moves forward past greater f, never past equal f ahead of it.
  std::rotate(behindEqualF(openList.begin(), node, fOf(*node)), node, node + 1);
}

bool PathSearch::findPath(std::vector<GridPos>& out, GridPos start, GridPos goal) {
  if (!inGrid(start.x, start.y) || !inGrid(goal.x, goal.y)) return false;
  Game& g = game();
  openList.clear();
  closedList.clear();
  std::memset(listOf_, Unseen, sizeof listOf_);
  addToOpen(SearchNode{start.x, start.y, 0, 0, 0, 0});

  for (;;) {
    const SearchNode node = openList.front();
    openList.erase(openList.begin());
    listOf_[node.x][node.y] = Closed;
    closedIndex_[node.x][node.y] = static_cast<int16_t>(closedList.size());
    closedList.push_back(node);

    for (int k = 0; k < 4; ++k) {
      const int32_t nx = node.x + kNeighbourDx[k];
      const int32_t ny = node.y + kNeighbourDy[k];
      if (!inGrid(nx, ny) || listOf_[nx][ny] == Closed) continue;
      // Any piece blocks, in play or not; the goal counts as free, so the last step bumps it.
      if (g.cellAt(nx, ny).occupant && !(nx == goal.x && ny == goal.y)) continue;
      const int32_t stepG = node.g + 1;
      if (listOf_[nx][ny] == Unseen)
        addToOpen(SearchNode{nx, ny, stepG, GridPos(nx, ny).manhattanTo(goal.x, goal.y), node.x, node.y});
      else if (stepG < openG_[nx][ny])
        improveOpen(nx, ny, stepG, node.x, node.y);
    }

    // Checked after the expansion: the goal may close just as the open list runs dry.
    if (listOf_[goal.x][goal.y] == Closed) break;
    if (openList.empty()) return false;
  }

  // Back from the goal along the parents to the start, which is not part of the route.
  size_t steps = 0;
  for (GridPos cell = goal; cell != start;) {
    const SearchNode& n = closedList[closedIndex_[cell.x][cell.y]];
    cell.set(n.parentX, n.parentY);
    ++steps;
  }
  const size_t base = out.size();
  out.resize(base + steps);
  for (GridPos cell = goal; cell != start;) {
    out[base + --steps] = cell;
    const SearchNode& n = closedList[closedIndex_[cell.x][cell.y]];
    cell.set(n.parentX, n.parentY);
  }
  return true;
}

void PathSearch::dumpLists() {
  FILE* file = std::fopen("graphsearch.txt", "a");
  if (!file) return;
  const auto writeNodes = [file](const std::vector<SearchNode>& nodes) {
    for (const SearchNode& n : nodes)
      std::fprintf(file, "%i %i, %i %i, %i, %i, %i\n", n.x, n.y, n.parentX, n.parentY, n.g, n.h, n.g + n.h);
  };
  std::fputs("\n\n\n\n\nOpenList ::\n", file);
  writeNodes(openList);
  std::fputs("\n\n\n\n\nClosedList ::\n", file);
  writeNodes(closedList);
  std::fclose(file);
}

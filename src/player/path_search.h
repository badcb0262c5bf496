// The A* search behind tap-to-walk: unit steps, Manhattan heuristic, a sorted linear open list
// and a fixed neighbour order, so equally short routes are always chosen the same way.
#pragma once
#include <cstdint>
#include <vector>

#include "core/entity.h"

struct SearchNode {
  int32_t x, y, g, h, parentX, parentY;
};

class PathSearch {
 public:
  PathSearch();
  ~PathSearch();
  // Appends the route from the first step after start to goal and returns true, or returns
  // false and leaves out unchanged. start and goal are different cells inside the grid.
  bool findPath(std::vector<GridPos>& out, GridPos start, GridPos goal);
  // Appends both lists to "graphsearch.txt"; a diagnostic the game never calls during play.
  void dumpLists();

  std::vector<SearchNode> openList;
  std::vector<SearchNode> closedList;
};

// The program's path-search work area (null until one is built).
PathSearch* pathSearch();

// SPDX-License-Identifier: MIT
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
  // Becomes the program's search work area (see pathSearch()) and reserves the lists for a whole field.
  PathSearch();
  // Stops being the program's search work area.
  ~PathSearch();
  PathSearch(const PathSearch&) = delete;
  PathSearch& operator=(const PathSearch&) = delete;

  // Appends the route from the first step after start to goal and returns true, or returns
  // false and leaves out unchanged. Any occupant blocks a cell except the goal's. start == goal
  // gives true and appends nothing; a cell outside the grid gives false.
  bool findPath(std::vector<GridPos>& out, GridPos start, GridPos goal);
  // Appends both lists of the last search to "graphsearch.txt"; a diagnostic the game never calls.
  void dumpLists();

  // Nodes still to expand in ascending f (equal f in insertion order), and those expanded, in order.
  std::vector<SearchNode> openList;
  std::vector<SearchNode> closedList;

 private:
  enum : uint8_t { Unseen = 0, Open = 1, Closed = 2 };
  // Per cell, what the lists hold for it: which list, the open node's g and the closed node's
  // index. The lists alone decide the route; these only spare scanning them.
  uint8_t listOf_[kGridColumns][kGridRows] = {};
  int32_t openG_[kGridColumns][kGridRows] = {};
  int16_t closedIndex_[kGridColumns][kGridRows] = {};

  void addToOpen(const SearchNode& node);
  void improveOpen(int32_t x, int32_t y, int32_t g, int32_t parentX, int32_t parentY);
};

// The program's path-search work area: the most recently built PathSearch still alive, or null.
PathSearch* pathSearch();

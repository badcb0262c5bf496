// SPDX-License-Identifier: MIT
// The maze bonus level: a random walk through every cell of the field, lined with walls of
// pushable boxes, then mushrooms, butterflies, the Exit and a valuable numbered mushroom.
#pragma once
#include <cstdint>

#include "core/entity.h"

// Walk directions as the walk draws them.
enum MazeDirection : int32_t { MazeNone = 0, MazeLeft = 1, MazeRight = 2, MazeUp = 3, MazeDown = 4 };

// Draws the next walk direction, 1..4; the game's draws randomRange(1, 5).
using MazeDirectionDraw = int32_t (*)();
int32_t drawMazeDirection();

// The carving walk of the maze. Each step moves into an unvisited neighbour, walling the cells
// on the outside of the corner it turns (or both sides when it goes straight), or, at a dead end,
// jumps to the first unvisited cell in row order. Wall cells get a pushable box when empty.
class MazeWalk {
 public:
  // Starts at start, which becomes visited; no previous direction.
  explicit MazeWalk(GridPos start);
  // One step of the walk with directions from draw. False, doing nothing, once every cell is visited.
  bool step(MazeDirectionDraw draw = drawMazeDirection);

  // A step gives up drawing after this many draws and counts as a dead end. All four directions
  // come up long before that with any usable generator; the cap only keeps a degenerate one
  // from stalling the game.
  static constexpr int kMaxDrawsPerStep = 1000;

  GridPos cell;
  int32_t previous = MazeNone;
  bool visited[kGridColumns][kGridRows] = {};

 private:
  void buildWall(int32_t dx, int32_t dy);
  bool jumpToFirstUnvisited();
};

// Builds the maze level around the player (who keeps its cell) and gives player 0 the purple
// power. Leaves the level number, the bonus flags and the get-ready state as they are.
void buildMazeLevel();

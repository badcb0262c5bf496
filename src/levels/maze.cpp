// SPDX-License-Identifier: MIT
// The maze bonus level: the carving walk with its wall table, then the pieces scattered into the
// corridors. Shares the field clearing, pool reset and butterfly placement of the random levels.
#include "levels/maze.h"

#include "core/game.h"
#include "levels/setup.h"
#include "pieces/mushroom.h"
#include "util/random.h"

namespace {
struct Offset {
  int8_t dx, dy;
};
constexpr Offset N{0, -1}, S{0, 1}, W{-1, 0}, E{1, 0}, NW{-1, -1}, NE{1, -1}, SW{-1, 1}, SE{1, 1};

// Walls built around the cell the walk leaves, in order, for [previous][next] direction (1 left,
// 2 right, 3 up, 4 down). Straight on (or back, after a jump) walls both sides; a turn walls the
// three cells outside the corner: the side opposite the new direction, straight ahead, and the
// corner between them.
struct Walls {
  int count;
  Offset cells[3];
};
constexpr Walls kWalls[5][5] = {
    {{0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}},
    // previous left: to left, right, up, down
    {{0, {}}, {2, {N, S}}, {2, {N, S}}, {3, {S, SW, W}}, {3, {W, N, NW}}},
    // previous right
    {{0, {}}, {2, {N, S}}, {2, {N, S}}, {3, {E, SE, S}}, {3, {NE, E, N}}},
    // previous up
    {{0, {}}, {3, {E, NE, N}}, {3, {W, NW, N}}, {2, {W, E}}, {2, {W, E}}},
    // previous down
    {{0, {}}, {3, {E, SE, S}}, {3, {W, SW, S}}, {2, {W, E}}, {2, {W, E}}},
};

GridPos moved(GridPos from, int32_t direction) {
  switch (direction) {
    case MazeLeft:
      return GridPos(from.x - 1, from.y);
    case MazeRight:
      return GridPos(from.x + 1, from.y);
    case MazeUp:
      return GridPos(from.x, from.y - 1);
    default:
      return GridPos(from.x, from.y + 1);
  }
}
}  // namespace

int32_t drawMazeDirection() { return randomRange(1, 5); }

MazeWalk::MazeWalk(GridPos start) : cell(start) { visited[start.x][start.y] = true; }

void MazeWalk::buildWall(int32_t dx, int32_t dy) {
  const int32_t x = cell.x + dx, y = cell.y + dy;
  if (!onField(GridPos(x, y)) || visited[x][y]) return;
  Game& g = game();
  // A wall cell that is not empty (the player stands there) gets no box but is marked all the same.
  if (!g.cellAt(x, y).occupant) g.placeFromPool(g.boxes, g.boxCount, x, y, [](EntBox& box) { box.setUpBox(1); });
  visited[x][y] = true;
}

bool MazeWalk::jumpToFirstUnvisited() {
  for (int32_t y = 0; y < kGridRows; ++y) {
    for (int32_t x = 0; x < kGridColumns; ++x) {
      if (!visited[x][y]) {
        visited[x][y] = true;
        cell.set(x, y);
        return true;
      }
    }
  }
  return false;
}

bool MazeWalk::step(MazeDirectionDraw draw) {
  bool tried[5] = {};
  for (int draws = 0;; ++draws) {
    // A dead end even when the last direction drawn is open: all four have had their chance.
    if (draws == kMaxDrawsPerStep) return jumpToFirstUnvisited();
    const int32_t d = draw();
    if (d < MazeLeft || d > MazeDown) continue;
    tried[d] = true;
    const GridPos next = moved(cell, d);
    if (!onField(next)) continue;
    if (tried[MazeLeft] && tried[MazeRight] && tried[MazeUp] && tried[MazeDown]) return jumpToFirstUnvisited();
    if (visited[next.x][next.y]) continue;

    const Walls& walls = kWalls[previous][d];
    for (int i = 0; i < walls.count; ++i) buildWall(walls.cells[i].dx, walls.cells[i].dy);
    cell = next;
    previous = d;
    visited[next.x][next.y] = true;
    return true;
  }
}

void buildMazeLevel() {
  Game& g = game();
  clearLevelAroundPlayers();

  const int32_t startX = randomRange(0, kGridColumns);
  const int32_t startY = randomRange(0, kGridRows);
  MazeWalk walk(GridPos(startX, startY));
  while (walk.step()) {
  }

  scatterStalkedMushrooms(10, 50, VarietyR);
  scatterStalkedMushrooms(1, 4, VarietyS);
  placeRandomButterflies();
  if (g.mushroomCount < kPoolSize) placeExit(randomEmptyCell());
  // The cell and the value are drawn even when the pool is full.
  const GridPos treasure = randomEmptyCell();
  const int32_t value = randomRange(100, 1000);
  if (treasure.x >= 0) spawnNumberedMushroom(treasure.x, treasure.y, value);
  g.player(0).purple = 1;
}

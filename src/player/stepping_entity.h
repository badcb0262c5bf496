// SPDX-License-Identifier: MIT
// SteppingEntity: the base of the pieces that step from cell to cell with a pixel slide, the player
// and butterflies. It owns the facing, the slide's screen position and the opening of a step.
#pragma once
#include <cstdint>

#include "core/entity.h"

class SteppingEntity : public BaseEntity {
 public:
  int32_t facing = Up;
  uint8_t moving = 0;
  int32_t slideX = 0;
  int32_t slideY = 0;

 protected:
  // The grid of the game record, passed in so these stay inline beside the piece classes.
  using Grid = Cell[kGridColumns][kGridRows];

  // The opening of a one-cell step on grid: nothing for an unknown direction; otherwise the piece
  // turns to direction (before the border test, so walking against the border turns it) and,
  // when the neighbour that way is on the field, the slide starts from the piece's cell and that
  // neighbour's cell is returned. Null at the border.
  Cell* beginStep(int32_t direction, Grid& grid) {
    if (direction < Up || direction > Right) return nullptr;
    facing = direction;
    const GridPos to = stepFrom(x, y, direction);
    if (!onField(to)) return nullptr;
    const Cell& here = grid[x][y];
    slideX = here.screenX;
    slideY = here.screenY;
    return &grid[to.x][to.y];
  }
  // Moves into the neighbour beginStep returned: the piece slides into it and its old cell empties.
  void enterCell(Grid& grid) {
    const GridPos to = stepFrom(x, y, facing);
    moving = 1;
    grid[to.x][to.y].occupant = this;
    grid[x][y].occupant = nullptr;
    setPosition(to.x, to.y);
  }
  // Where the piece is drawn from: the slide's position while it moves, its cell's otherwise.
  GridPos drawnAt(const Grid& grid) const {
    if (moving == 1) return GridPos(slideX, slideY);
    const Cell& home = grid[x][y];
    return GridPos(home.screenX, home.screenY);
  }
};

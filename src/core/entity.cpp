// Grid geometry: distances between cells and the screen-point-to-cell look-up.
#include "core/entity.h"

#include <cmath>
#include <cstdlib>

#include "core/game.h"

int32_t GridPos::distanceTo(int32_t px, int32_t py) const {
  double dx = static_cast<double>(px) - x;
  double dy = static_cast<double>(py) - y;
  return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

int32_t GridPos::manhattanTo(int32_t px, int32_t py) const { return std::abs(px - x) + std::abs(py - y); }

GridPos cellAtPoint(int32_t px, int32_t py) {
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      const Cell& c = game().cellAt(x, y);
      if (c.screenX < px && px < c.screenX + 19 && c.screenY < py && py < c.screenY + 19) return GridPos(x, y);
    }
  }
  return GridPos(-1, -1);
}

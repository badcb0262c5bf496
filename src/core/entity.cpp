// SPDX-License-Identifier: MIT
// Grid geometry: distances between cells and the screen-point-to-cell look-up.
#include "core/entity.h"

#include <cstdlib>
#include <limits>

#include "core/game.h"

namespace {
// The largest r with r * r <= n, digit by digit from the highest pair of bits n has: integers
// only, since the consoles have no floating-point unit and the butterflies ask every tick.
template <typename Unsigned>
Unsigned floorSqrt(Unsigned n) {
  if (n == 0) return 0;
  const int highBit = sizeof(Unsigned) > 4 ? 63 - __builtin_clzll(n) : 31 - __builtin_clz(static_cast<unsigned>(n));
  Unsigned bit = static_cast<Unsigned>(1) << (highBit & ~1);
  Unsigned root = 0;
  for (; bit != 0; bit >>= 2) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return root;
}
}  // namespace

int32_t GridPos::distanceTo(int32_t px, int32_t py) const {
  // The truncated square root of an integer is the integer square root, so no rounding is
  // involved. Offsets past 2^31 give distances no int32_t holds: those come out as its maximum.
  const uint64_t dx = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(px) - x));
  const uint64_t dy = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(py) - y));
  constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
  if (dx > kMax || dy > kMax) return std::numeric_limits<int32_t>::max();
  const uint64_t squared = dx * dx + dy * dy;
  const uint64_t root = squared <= 0xFFFFFFFFu ? floorSqrt(static_cast<uint32_t>(squared)) : floorSqrt(squared);
  return root > kMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(root);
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

// SPDX-License-Identifier: MIT
// Walks the grid and the pools of the current game record looking for a broken field.
#include "soak/field_check.h"

#include <set>

#include "core/game.h"

namespace {
// True when piece is one of the first count entries of pool.
template <typename T, size_t N>
bool inPool(const BaseEntity* piece, T (&pool)[N], int32_t count) {
  const T* p = dynamic_cast<const T*>(piece);
  return p && p >= pool && p < pool + count;
}

// The timers of random runs show their hat and well in entry 0 of the pool without counting it.
int32_t timedOrCount(int32_t count) { return count > 1 ? count : 1; }
}  // namespace

std::string fieldProblem() {
  Game& g = game();
  for (int32_t count : {g.mushroomCount, g.boxCount, g.butterflyCount, g.hatCount, g.wellCount})
    if (count < 0 || count > kPoolSize) return "a pool count of " + std::to_string(count);
  if (g.playerCount < 1 || g.playerCount > kMaxPlayers) return "player count " + std::to_string(g.playerCount);
  std::set<const BaseEntity*> seen;
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      const BaseEntity* o = g.cellAt(x, y).occupant;
      if (!o) continue;
      const std::string cell = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      if (o->x != x || o->y != y)
        return cell + " holds a piece at (" + std::to_string(o->x) + ", " + std::to_string(o->y) + ")";
      if (!seen.insert(o).second) return cell + ": a piece in two cells";
      if (!inPool(o, g.players, g.playerCount) && !inPool(o, g.mushrooms, g.mushroomCount) &&
          !inPool(o, g.boxes, g.boxCount) && !inPool(o, g.butterflies, g.butterflyCount) &&
          !inPool(o, g.hats, timedOrCount(g.hatCount)) && !inPool(o, g.wells, timedOrCount(g.wellCount)))
        return cell + " holds a piece outside the entries in use of every pool";
    }
  }
  const EntPlayer& p = g.player(0);
  if (p.x < 0 || p.x >= kGridColumns || p.y < 0 || p.y >= kGridRows) return "player 0 off the grid";
  return "";
}

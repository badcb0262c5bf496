// SPDX-License-Identifier: MIT
// The game tick: updates every piece through the grid sweep, runs the well and hat timers of
// random runs, and hands a won level to the run control once all pieces have moved.
// The pieces decide for themselves whether play has begun; the tick runs in every screen state.
#include "core/tick.h"

#include "core/game.h"
#include "levels/run.h"
#include "pieces/well.h"
#include "player/hat.h"
#include "util/clock.h"
#include "util/random.h"

namespace {
int32_t now() { return static_cast<int32_t>(ticksNow()); }

// A random run's timer: once its period has passed, spawn runs and the next period, between
// minMs and maxMs (exclusive), starts now.
void runTimer(int32_t& last, int32_t& interval, void (*spawn)(), int32_t minMs, int32_t maxMs) {
  if (now() > last + interval) {
    spawn();
    last = now();
    interval = randomRange(minMs, maxMs);
  }
}
}  // namespace

void gameTick() {
  Game& g = game();
  // Each cell is read when it is reached, so a piece that moved right or down is met again.
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      BaseEntity* piece = g.cellAt(x, y).occupant;
      if (piece) piece->update();
    }
  }

  if (g.levelSource == 0) {
    runTimer(g.wellTimerLast, g.wellTimerInterval, spawnTimedWell, 120000, 360000);
    runTimer(g.hatTimerLast, g.hatTimerInterval, spawnTimedHat, 180000, 420000);
  }

  runEndTimeout();
  // The level changes between two ticks, never in the middle of a sweep.
  if (g.levelComplete == 1) {
    advanceLevel();
    g.levelComplete = 0;
  }
}

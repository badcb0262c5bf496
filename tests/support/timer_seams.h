// SPDX-License-Identifier: MIT
// A test-only seam for the timed pieces of random runs: their timers normally run for minutes,
// which a scripted or random player seldom stays in one level for.
#pragma once
#include <cstdint>

#include "core/game.h"
#include "util/clock.h"

// While the timed piece's pool entry is free in a level of a random run, the timer is set to run
// out `after` ms from the moment that is first seen; the tick then shows the piece as usual.
// A negative `after` leaves the timer alone.
inline void pullTimerIn(int32_t after, const BaseEntity& entry, int32_t& last, int32_t& interval) {
  const Game& g = game();
  if (after < 0 || g.levelSource != 0 || g.levelStarted == 0 || entry.active || interval == after) return;
  last = static_cast<int32_t>(ticksNow());
  interval = after;
}

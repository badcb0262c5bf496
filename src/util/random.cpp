// SPDX-License-Identifier: MIT
// All of the game's randomness: randomRange over the C library generator, and the refresh that
// now and then banks a fresh draw in a pool of 1000 earlier draws and reseeds from the wall
// clock, the tick counter or that pool. Knows nothing of the game record.
#include "util/random.h"

#include <cstdlib>

#include "util/clock.h"

namespace {
EntropyState state;

constexpr int32_t kPoolSlots = 1000;
constexpr int32_t kDrawBudgetMs = 100;
// A pool draw also gives up after this many tries. With the real clock the 100 ms budget always
// ends the wait first; the cap only matters under a clock that stands still (the tests' fake
// clock) while the pool holds nothing but zeros, where the wait would otherwise never end.
constexpr int32_t kMaxDrawTries = 1 << 20;

int32_t now() { return static_cast<int32_t>(ticksNow()); }

// Draws pool slots until one holds a value; returns it, or 0 when the time ran out first.
int32_t drawFromPool() {
  state.pickStart = now();
  for (int32_t tries = 0; tries < kMaxDrawTries; ++tries) {
    int32_t value = state.pool[std::rand() % kPoolSlots];
    if (now() >= state.pickStart + kDrawBudgetMs) return 0;
    if (value != 0) return value;
  }
  return 0;
}
}  // namespace

int32_t randomRange(int32_t lo, int32_t hi) { return lo + std::rand() % (hi - lo); }

void refreshRandomness() {
  if (now() < state.lastRefresh + state.refreshInterval) return;

  for (int32_t slot = 0; slot < kPoolSlots; ++slot)
    if (state.pool[slot] == 0) state.lastEmptySlot = slot;
  // Slot 0 is never picked by the scan, so a nearly full pool refreshes random slots instead.
  int32_t target = state.lastEmptySlot > 0 ? state.lastEmptySlot : std::rand() % kPoolSlots;
  state.pool[target] = std::rand();

  int32_t choice = std::rand() % 300;
  if (choice <= 100) {
    std::srand(static_cast<unsigned>(wallClockSeconds()));
  } else if (choice <= 200) {
    std::srand(ticksNow());
  } else {
    int32_t value = drawFromPool();
    std::srand(static_cast<unsigned>(value != 0 ? value : std::rand()));
  }

  // One more draw that only moves the generator along.
  if (drawFromPool() == 0) (void)std::rand();

  state.refreshInterval = std::rand() % 400 + 100;
  state.lastRefresh = now();
}

EntropyState& entropyState() { return state; }
void resetEntropyState() { state = EntropyState{}; }

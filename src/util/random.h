// SPDX-License-Identifier: MIT
// All of the game's randomness: the C library generator, drawn through randomRange and
// reseeded now and then from the clock or from a pool of earlier draws.
#pragma once
#include <cstdint>

// A value from lo to hi - 1: lo + rand() % (hi - lo). The caller passes hi > lo.
int32_t randomRange(int32_t lo, int32_t hi);

// Called once per main-loop pass: every 100..499 ms stores a fresh draw in the pool and reseeds.
void refreshRandomness();

// The reseeding state, visible for tests.
struct EntropyState {
  int32_t pool[1000];
  int32_t lastEmptySlot;
  int32_t pickStart;
  int32_t refreshInterval;
  int32_t lastRefresh;
};
EntropyState& entropyState();
// Back to the all-zero start state. Tests only.
void resetEntropyState();

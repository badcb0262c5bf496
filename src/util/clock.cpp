// SPDX-License-Identifier: MIT
// The clock seams: SDL's tick counter and the wall clock in the game, a hand-stepped counter in
// tests and headless runs.
#include "util/clock.h"

#include <SDL.h>

#include <ctime>

namespace {
bool fakeClockSet = false;
uint32_t fakeClockMs = 0;

// The date a faked wall clock starts from: 2026-01-01 00:00:00 UTC.
constexpr int64_t kFakeEpochSeconds = 1767225600;
}  // namespace

uint32_t ticksNow() { return fakeClockSet ? fakeClockMs : SDL_GetTicks(); }

int64_t wallClockSeconds() {
  if (fakeClockSet) return kFakeEpochSeconds + fakeClockMs / 1000;
  return static_cast<int64_t>(std::time(nullptr));
}

void sleepMs(uint32_t ms) {
  if (fakeClockSet)
    fakeClockMs += ms;
  else
    SDL_Delay(ms);
}

void setFakeClock(uint32_t ms) {
  fakeClockSet = true;
  fakeClockMs = ms;
}

void advanceFakeClock(uint32_t ms) { fakeClockMs += ms; }

void useRealClock() { fakeClockSet = false; }

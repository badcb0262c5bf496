// The millisecond clock seam: SDL's tick counter in the game, a hand-stepped counter in tests.
#include "util/clock.h"

#include <SDL.h>

namespace {
bool fakeClockSet = false;
uint32_t fakeClockMs = 0;
}  // namespace

uint32_t ticksNow() { return fakeClockSet ? fakeClockMs : SDL_GetTicks(); }

void setFakeClock(uint32_t ms) {
  fakeClockSet = true;
  fakeClockMs = ms;
}

void advanceFakeClock(uint32_t ms) { fakeClockMs += ms; }

void useRealClock() { fakeClockSet = false; }

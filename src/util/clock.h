// The game's one millisecond clock. Every timing rule reads it through ticksNow(), so tests can
// replace the wall clock by a hand-stepped one and never sleep to wait for game time.
#pragma once
#include <cstdint>

// Milliseconds since start-up (SDL_GetTicks), or the fake clock's reading while one is set.
uint32_t ticksNow();

// Switches to a fake clock standing at ms; ticksNow() returns it until advanced or reset. Tests only.
void setFakeClock(uint32_t ms);
// Moves the fake clock forward by ms. Tests only.
void advanceFakeClock(uint32_t ms);
// Returns to the real clock.
void useRealClock();

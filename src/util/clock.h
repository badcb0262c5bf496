// SPDX-License-Identifier: MIT
// The game's clocks: the millisecond counter every timing rule reads through ticksNow(), and the
// wall-clock seconds the random generator reseeds from. Tests and headless runs replace both by a
// hand-stepped clock, so nothing waits for real time and a replay never depends on the date.
#pragma once
#include <cstdint>

// Milliseconds since start-up (SDL_GetTicks), or the fake clock's reading while one is set.
uint32_t ticksNow();

// Seconds since the epoch (time()), or, while the fake clock is set, a fixed epoch plus the fake
// clock's whole seconds.
int64_t wallClockSeconds();

// Every reading goes through the journal (util/journal.h): recorded while it records, and taken
// from it instead while a session is played back.

// Waits ms milliseconds (SDL_Delay); with the fake clock set, moves it forward by ms instead.
// While a session is played back: waits ms / speed (setPlaybackSpeed), or not at all.
void sleepMs(uint32_t ms);
// How fast a played-back session waits: 1, 2 or 4 times real time; 0 (the start) never waits.
void setPlaybackSpeed(uint32_t speed);

// Switches to a fake clock standing at ms; ticksNow() returns it until advanced or reset. Tests and
// headless runs only.
void setFakeClock(uint32_t ms);
// Moves the fake clock forward by ms.
void advanceFakeClock(uint32_t ms);
// Returns to the real clock.
void useRealClock();

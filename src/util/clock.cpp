// SPDX-License-Identifier: MIT
// The clock seams: SDL's tick counter and the wall clock in the game, a hand-stepped counter in
// tests and headless runs, and either of them as the journal recorded it while a session is
// played back.
#include "util/clock.h"

#include <SDL.h>

#include <ctime>

#include "util/journal.h"

namespace {
bool fakeClockSet = false;
uint32_t fakeClockMs = 0;
uint32_t playbackSpeed = 0;

// The date a faked wall clock starts from: 2026-01-01 00:00:00 UTC.
constexpr int64_t kFakeEpochSeconds = 1767225600;
}  // namespace

uint32_t ticksNow() {
  if (journalPlaying()) return journalTicks(0);
  return journalTicks(fakeClockSet ? fakeClockMs : SDL_GetTicks());
}

int64_t wallClockSeconds() {
  if (journalPlaying()) return journalWallSeconds(0);
  if (fakeClockSet) return journalWallSeconds(kFakeEpochSeconds + fakeClockMs / 1000);
  return journalWallSeconds(static_cast<int64_t>(std::time(nullptr)));
}

void sleepMs(uint32_t ms) {
  if (journalPlaying()) {
    if (playbackSpeed != 0) SDL_Delay(ms / playbackSpeed);
    return;
  }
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

void setPlaybackSpeed(uint32_t speed) { playbackSpeed = speed; }

// SPDX-License-Identifier: MIT
// The main loop: start-up, one polling pass (events, random refresh, held directions, tick,
// render, tap-to-walk) and the periods between ticks and frames.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "shell/touch.h"

extern uint32_t tickPeriod;
extern uint32_t renderPeriod;
extern uint32_t lastTickTime;
extern uint32_t lastRenderTime;
extern int32_t lastPathTime;
// Joystick 0, the console's buttons; null without one.
extern SDL_Joystick* joystick;
// Desktop builds sleep between passes until the next tick, frame or path search is due; set, the
// loop polls without pausing. Handheld builds always poll.
extern bool busyLoop;

// Input state of the loop, reset when the loop starts.
struct LoopState {
  uint8_t directionHeld[4] = {};  // up, down, left, right; set and cleared by the button handlers
  // Desktop builds: a direction or the left button went down since the last pass (even if it is up
  // again), so a press shorter than the loop's sleep still acts for one pass.
  uint8_t directionPressed[4] = {};
  bool pointerPressed = false;
  // The last press of the left button or the stylus began while the score screen was shown: only
  // such a press may dismiss it, not one the player was still holding when the game ended.
  bool pressBeganOnScores = false;
  bool quitRequested = false;
  bool calibrationPending = true;
  int32_t touchOffset = 0;
  bool pointerDown = false;
  int32_t pointerX = 0;  // game coordinates of the most recent mouse event
  int32_t pointerY = 0;
  uint32_t ticksRun = 0;   // game ticks and frames since the loop started
  uint32_t framesRun = 0;
};
LoopState& loopState();
// Back to the start state of the loop (nothing held, no quit, touch calibration pending).
void resetLoopState();

// The periods of the console model: GP2X 33 / 40 ms, WIZ 10 / 33 ms.
void applySystemPeriods(bool wiz);
// One pass of the main loop; needs the current game record and, for drawing, the screen.
void loopPass();
// Milliseconds from now until the next tick or frame is due, or, while the pointer is held on the
// field, the next path search (10 ms after the last one). 0 when one is due already.
uint32_t msUntilNextDue();
// Starts SDL, the window and joystick 0 and runs the loop until a quit request. Returns the
// process exit status: 0 after a quit, 1 when SDL does not start, 2 when the video mode is refused
// (the exit handler is registered by then).
int runGame();

// The main loop: start-up, one polling pass (events, random refresh, held directions, tick,
// render, tap-to-walk) and the periods between ticks and frames.
#pragma once
#include <cstdint>

#include "shell/touch.h"

extern uint32_t tickPeriod;
extern uint32_t renderPeriod;
extern uint32_t lastTickTime;
extern uint32_t lastRenderTime;
extern int32_t lastPathTime;

// Input state of the loop, reset when the loop starts.
struct LoopState {
  uint8_t directionHeld[4] = {};  // up, down, left, right
  bool quitRequested = false;
  bool calibrationPending = true;
  int32_t touchOffset = 0;
  bool pointerDown = false;
  int32_t pointerX = 0;  // game coordinates of the most recent mouse event
  int32_t pointerY = 0;
};
LoopState& loopState();

// The periods of the console model: GP2X 33 / 40 ms, WIZ 10 / 33 ms.
void applySystemPeriods(bool wiz);
// One pass of the main loop.
void loopPass();
// Starts SDL, the window and joystick 0 and runs the loop until a quit request; returns the exit status.
int runGame();

// SPDX-License-Identifier: MIT
// EntButterfly: the enemy. Flutters along a scripted route or at random, chases a nearby player
// and strikes it once, leaving play.
#pragma once
#include <SDL.h>

#include "player/stepping_entity.h"

class EntPlayer;

constexpr int kRouteLength = 255;

// The direction of a route character ('u' 'd' 'l' 'r'); -1 for any other, which halts the route
// for good. A route that starts with 'X' is free flight whatever follows.
int32_t routeDirection(char c);

class EntButterfly : public SteppingEntity {
 public:
  EntButterfly() = default;
  void update() override;
  void draw() override;

  // Looks up the images, resets the timers and takes a copy of route (at most 255 characters).
  void setUpButterfly(const char* routeText);
  // The butterfly's move request: turns, then flies into an empty cell (or over an out-of-play
  // piece) or bumps the active occupant; bumping a player strikes it and takes the butterfly out of play.
  // Nothing while caught, inactive or before play has begun.
  void flyMove(int32_t direction);

  uint8_t caught = 0;
  SDL_Surface* sprites[12] = {};
  int32_t wingFrame = 0;
  int32_t lastWingTime = 0;
  int32_t lastWanderTime = 0;
  int32_t lastStepTime = 0;
  int32_t wanderPeriod = 0;
  char route[kRouteLength + 1] = {};
  int32_t routeIndex = 0;

 private:
  // One move request toward player: along the longer axis, vertically when they tie.
  void chase(const EntPlayer& player);
};

// SPDX-License-Identifier: MIT
// EntBox: a box filling one cell. Pushable boxes slide one cell when the player walks against
// them; the purple power smashes any box with a puff of smoke. Owns nothing but its slide state.
#pragma once
#include <SDL.h>

#include "core/entity.h"

class EntBox : public BaseEntity {
 public:
  EntBox();
  void update() override;
  void draw() override;
  void interact(int32_t code, BaseEntity* other) override;

  // Looks up the two box images, makes the box active and resting; the caller places it.
  void setUpBox(uint8_t pushableFlag);

  uint8_t pushable = 0;
  SDL_Surface* sprites[2] = {};  // [0] fixed look, [1] pushable look
  uint8_t sliding = 0;
  int32_t slideDirection = Up;
  int32_t slideX = 0;
  int32_t slideY = 0;
};

// Turns every pushable box of the level fixed. True, with the freeze sound, if any box changed.
bool freezeBoxes();

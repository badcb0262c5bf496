// SPDX-License-Identifier: MIT
// EntWell: the entrance to a bonus level. Map wells stay until used; the well timer of random
// runs shows a flickering well for six seconds. Also the well timer's action.
#pragma once
#include <SDL.h>

#include "core/entity.h"

class EntWell : public BaseEntity {
 public:
  EntWell() = default;
  void update() override;
  void draw() override;
  void interact(int32_t code, BaseEntity* other) override;

  // Makes the well active from now (looking up its two images the first time). A permanent (map)
  // well always shows its second image and never flickers or vanishes; a timed one keeps its frame.
  void setUpWell(uint8_t permanentFlag);

  SDL_Surface* sprites[2] = {};
  int32_t lastFlip = 0;
  uint8_t frame = 0;
  int32_t shownAt = 0;
  uint8_t permanent = 0;
};

// The well timer's action: shows wells[0] in a random empty cell unless it is already showing.
void spawnTimedWell();

// SPDX-License-Identifier: MIT
// EntHat: a hat lying on the board, drawn as one picture with its points shown near player 0.
// The player's move request picks it up; the hat itself never reacts.
#pragma once
#include <SDL.h>

#include "core/entity.h"

class EntHat : public BaseEntity {
 public:
  EntHat() = default;
  void draw() override;

  // Looks up the board pictures and makes the hat an active hat of kind kindOfHat (1..6).
  void setUpHat(int32_t kindOfHat);

  int32_t hatKind = 0;
  SDL_Surface* boardImages[6] = {};
};

// The points hat kind kindOfHat (1..6) is worth: added on pickup, taken back when a strike
// knocks it off, and shown on the board. 0 for any other kind.
int32_t hatPoints(int32_t kindOfHat);

// The hat timer's action in random runs: shows hats[0], of a random kind, in a random empty cell,
// with the show sound. Nothing while that entry is active or when the field is full.
void spawnTimedHat();

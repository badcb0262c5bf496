// SPDX-License-Identifier: MIT
// EntMushroom: the collectable piece of six varieties, eaten by walking against it; the last red
// one wins a normal level, the Exit wins a bonus level and runs the mole phase of the mole level.
#pragma once
#include <SDL.h>

#include "core/entity.h"

enum MushroomVariety : int32_t { VarietyR = 1, VarietyP = 2, VarietyB = 3, VarietyS = 4, Numbered = 5, Exit = 6 };

constexpr int kMoleSlots = 18;

class EntMushroom : public BaseEntity {
 public:
  EntMushroom();
  void update() override;
  void draw() override;
  void interact(int32_t code, BaseEntity* other) override;

  // Looks up the six images, starts the mole clock and makes the mushroom an active `variety`.
  void setUpMushroom(int32_t variety);
  // The labels shown while player 0 is within two cells (the Exit's, a Numbered value, the
  // colour-blind letter), drawn at screen row labelY for a cell whose left edge is sx.
  void drawLabels(int sx, int labelY) const;

  int32_t value = 0;
  int32_t variety = VarietyR;
  SDL_Surface* sprites[6] = {};
  uint8_t timeUp = 0;
  int32_t startTime = 0;
  int32_t moleLastTime[kMoleSlots] = {};
  int32_t molePeriod[kMoleSlots] = {};
  GridPos moleCell[kMoleSlots];
};

// Puts a Numbered mushroom worth value into cell (x, y), replacing whatever the cell held,
// unless the pool is full.
void spawnNumberedMushroom(int32_t x, int32_t y, int32_t value);
// In a normal level: when no active red mushroom is left, completes the level.
void checkLastRed();
// The labels of mushrooms in the top row, drawn below them since above would cover the HUD; the
// renderer calls it after every piece is drawn.
void drawLoweredLabels();

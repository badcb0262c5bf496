// SPDX-License-Identifier: MIT
// EntPlayer: the piece the user steers. Move requests, the pixel slide between cells, path
// walking, drawing from four sprite sets with hats and the hurt tint, strikes, hats and death.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "player/stepping_entity.h"

class EntHat;

class EntPlayer : public SteppingEntity {
 public:
  EntPlayer();
  void update() override;
  void draw() override;
  // A butterfly's strike (other of kind 2); anything else is ignored.
  void interact(int32_t code, BaseEntity* other) override;

  // The move request of every control: step into an empty cell or bump what stands there.
  void move(int32_t direction);
  // Replaces the path being walked; p runs from the first step to the target.
  void setPath(const std::vector<GridPos>& p);
  // Prepares the player for a new game; the caller places it in a cell.
  void setUpPlayer(const char* playerName);
  // Puts on the hat the player walked against.
  void pickUpHat(EntHat* hat);
  // Game over: offers the score, leaves a numbered mushroom, death effect, menu and scores.
  void die();

  uint8_t purple = 0;
  std::string name;
  int32_t score = 0;
  int32_t life = 100;
  uint8_t dead = 0;
  // What took life last (frontend/run_end.h): told on the end-of-run screen.
  int32_t lifeLoss = 0;
  uint8_t evolved = 0;
  int32_t hurt = 0;
  int32_t hatKind = 0;
  int32_t normalSetLoaded = 0;
  std::vector<GridPos> path;
  int32_t pathIndex = 0;
  SDL_Surface* sprites[12] = {};
  SDL_Surface* hatFrames[4] = {};
  int32_t walkFrame = 0;
  int32_t lastWalkFrameTime = 0;
};

// SPDX-License-Identifier: MIT
// Short one-shot sprite animations (smoke, hit flash, death burst) from a pool of ten records.
// A piece takes an idle record, fills it in and starts it; the renderer advances and draws them.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "core/entity.h"

constexpr int kEffectCount = 10;
constexpr int kEffectFrames = 10;
// How much of the field shows through each effect the game starts.
constexpr float kSmokeWeight = 0.35f;  // a smashed box, a strike the player's protection absorbed
constexpr float kHitWeight = 0.35f;    // the player struck by a butterfly
constexpr float kDeathWeight = 0.2f;   // the player's death

struct Effect {
  int32_t framePeriod = 0;
  uint32_t lastFrameTime = 0;
  SDL_Surface* frames[kEffectFrames] = {};  // borrowed from the image cache; ends at the first null
  GridPos position;                          // top-left corner in screen pixels
  int32_t frameIndex = 0;
  uint8_t active = 0;
  float alpha = 0.0f;  // 0: plain colour-keyed blit; otherwise blendSprite with this weight

  // Marks the record running from now, at frame 0.
  void start();
};

class EffectPool {
 public:
  // The first idle record in pool order, or null when all ten are running.
  Effect* acquireEffect();
  // Advances and draws every running record onto the back buffer, in pool order.
  void drawEffects();
  // Fills the colour tables of the effects' weights for sprites drawn onto target, so the first
  // effect of a run costs its frame no more than the next.
  void prepareBlends(SDL_Surface* target);
  // Takes an idle record and starts it with the cached images named in frameNames (at most ten),
  // framePeriod, alpha and screen position (x, y). Returns the record, or null when all are busy.
  Effect* startEffect(const char* const* frameNames, int frameCount, int32_t framePeriod, float alpha, int x, int y);
  // The puff of smoke of a smashed box or of a strike the player's protection absorbed, over the
  // cell drawn at (cellX, cellY). Returns the record, or null when all are busy.
  Effect* startSmoke(int cellX, int cellY);

  Effect slots[kEffectCount];
};

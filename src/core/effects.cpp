// SPDX-License-Identifier: MIT
// The effect pool: ten one-shot sprite animations that pieces start and the renderer advances
// and draws once per frame. A record frees itself after its last frame; nothing is allocated.
#include "core/effects.h"

#include "core/game.h"
#include "media/pixels.h"
#include "util/clock.h"

namespace {
const char* const kSmokeFrames[] = {"sprites/effects/smoke1.fif", "sprites/effects/smoke2.fif",
                                    "sprites/effects/smoke3.fif"};
}  // namespace

void Effect::start() {
  active = 1;
  lastFrameTime = ticksNow();
}

Effect* EffectPool::acquireEffect() {
  for (Effect& e : slots) {
    if (!e.active) return &e;
  }
  return nullptr;
}

void EffectPool::drawEffects() {
  for (Effect& e : slots) {
    if (!e.active) continue;
    // Frames advance only when a frame is rendered, so each one stays at least framePeriod.
    if (ticksNow() > e.lastFrameTime + static_cast<uint32_t>(e.framePeriod)) {
      int next = e.frameIndex + 1;
      if (next == kEffectFrames || e.frames[next] == nullptr) {
        // Position and alpha are left for the next user to overwrite.
        e.framePeriod = 0;
        e.frameIndex = 0;
        e.active = 0;
        e.lastFrameTime = 0;
        for (SDL_Surface*& f : e.frames) f = nullptr;
        continue;
      }
      e.frameIndex = next;
      e.lastFrameTime = ticksNow();
    }
    SDL_Surface* frame = e.frames[e.frameIndex];
    if (e.alpha == 0.0f) {
      drawImage(frame, game().backBuffer, e.position.x, e.position.y);
    } else if (frame) {
      blendSprite(frame, game().backBuffer, e.position.x, e.position.y, e.alpha);
    }
  }
}

void EffectPool::prepareBlends(SDL_Surface* target) {
  // Every effect frame is a sprite of the one format the image files load as.
  SDL_Surface* frame = game().images.find(kSmokeFrames[0]);
  for (float weight : {kSmokeWeight, kHitWeight, kDeathWeight}) prepareBlend(frame, target, weight);
}

Effect* EffectPool::startEffect(const char* const* frameNames, int frameCount, int32_t framePeriod, float alpha, int x,
                                int y) {
  Effect* e = acquireEffect();
  if (!e) return nullptr;
  if (frameCount > kEffectFrames) frameCount = kEffectFrames;
  e->framePeriod = framePeriod;
  e->alpha = alpha;
  for (int i = 0; i < frameCount; ++i) e->frames[i] = game().images.find(frameNames[i]);
  e->position.set(x, y);
  e->start();
  return e;
}

Effect* EffectPool::startSmoke(int cellX, int cellY) {
  return startEffect(kSmokeFrames, 3, 140, kSmokeWeight, cellX - 1, cellY - 1);
}

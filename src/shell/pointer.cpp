// SPDX-License-Identifier: MIT
// The drawn pointer: its window position, when the mouse was last used, and a copy of the picture
// enlarged to the window's scale (made once per picture and scale, so no frame allocates).
#include "shell/pointer.h"

#include "core/game.h"
#include "media/pixels.h"
#include "shell/display.h"
#include "util/clock.h"

namespace {
bool shown = false;
int32_t pointerX = 0;
int32_t pointerY = 0;
uint32_t lastUsed = 0;

SDL_Surface* enlarged = nullptr;
const SDL_Surface* enlargedFrom = nullptr;
int enlargedScale = 0;

void releaseEnlarged() {
  if (enlarged) SDL_FreeSurface(enlarged);
  enlarged = nullptr;
  enlargedFrom = nullptr;
  enlargedScale = 0;
}

// The picture at the window's scale, keeping its see-through colour; null when it cannot be made.
SDL_Surface* pictureAtScale(SDL_Surface* picture, int scale) {
  if (scale <= 1) return picture;
  if (enlarged && enlargedFrom == picture && enlargedScale == scale) return enlarged;
  releaseEnlarged();
  const SDL_PixelFormat* f = picture->format;
  enlarged = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w * scale, picture->h * scale, f->BitsPerPixel, f->Rmask,
                                  f->Gmask, f->Bmask, f->Amask);
  if (!enlarged) return nullptr;
  enlargeSurface(picture, enlarged, scale);
  // The pointer picture is loaded with the pure-green key, which the copy keeps.
  if (picture->flags & SDL_SRCCOLORKEY) setGreenColourKey(enlarged);
  enlargedFrom = picture;
  enlargedScale = scale;
  return enlarged;
}
}  // namespace

void pointerMoved(int32_t windowX, int32_t windowY) {
  shown = true;
  pointerX = windowX;
  pointerY = windowY;
  lastUsed = ticksNow();
}

void hidePointer() { shown = false; }

bool pointerShown() { return shown && ticksNow() - lastUsed < kPointerRestMs; }

void drawPointer(SDL_Surface* target) {
  if (!target || !pointerShown()) return;
  SDL_Surface* picture = game().images.find("sprites/cursor.fif");
  if (!picture) return;
  SDL_Surface* drawn = pictureAtScale(picture, pictureScale);
  if (!drawn) return;
  SDL_Rect where;
  where.x = static_cast<Sint16>(pointerX);
  where.y = static_cast<Sint16>(pointerY);
  SDL_BlitSurface(drawn, nullptr, target, &where);
}

void resetPointer() {
  shown = false;
  releaseEnlarged();
}

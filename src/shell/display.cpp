// SPDX-License-Identifier: MIT
// The window and the scaled copy of the back buffer onto it. At scale 1 a frame is one blit and a
// flip; larger windows get every back-buffer pixel as an N x N square, so the picture stays sharp.
// Fullscreen on desktops takes the display's own mode and centres the largest whole scale on black.
#include "shell/display.h"

#include <algorithm>
#include <cstring>

#include "shell/pointer.h"
#include "shell/web.h"

SDL_Surface* screen = nullptr;
SDL_Rect fullScreenRect;
int displayScale = 1;
bool fullscreen = false;
int displayWidth = 0;
int displayHeight = 0;
int pictureScale = 1;
int pictureLeft = 0;
int pictureTop = 0;
SDL_Surface* (*setVideoMode)(int, int, int, Uint32) = SDL_SetVideoMode;

namespace {
// The back buffer converted to the screen's format, for a window whose format differs from the
// buffer's (a scaled window copies raw pixels, so the two must agree). Made once, at start-up.
SDL_Surface* staging = nullptr;

bool sameFormat(const SDL_Surface* a, const SDL_Surface* b) {
  const SDL_PixelFormat* fa = a->format;
  const SDL_PixelFormat* fb = b->format;
  return fa->BytesPerPixel == fb->BytesPerPixel && fa->Rmask == fb->Rmask && fa->Gmask == fb->Gmask &&
         fa->Bmask == fb->Bmask && fa->BytesPerPixel > 1;
}

#if !MORVANE_HANDHELD && !MORVANE_WEB
// Before the first video mode is set, the current mode is the desktop's: that is the display's
// size, unless one was given.
void readDisplaySize() {
  if (screen || (displayWidth > 0 && displayHeight > 0)) return;
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (info && info->current_w >= kScreenWidth && info->current_h >= kScreenHeight) {
    displayWidth = info->current_w;
    displayHeight = info->current_h;
  }
}
#endif

// The black around a picture centred on a larger screen. (A picture in the corner of a larger
// window is the editor's, which draws the rest itself.)
void clearBorders(SDL_Surface* target) {
  if (pictureLeft == 0 && pictureTop == 0) return;
  const int w = kScreenWidth * pictureScale, h = kScreenHeight * pictureScale;
  const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
  SDL_Rect bands[4] = {
      {0, 0, static_cast<Uint16>(target->w), static_cast<Uint16>(pictureTop)},
      {0, static_cast<Sint16>(pictureTop + h), static_cast<Uint16>(target->w),
       static_cast<Uint16>(target->h - pictureTop - h)},
      {0, static_cast<Sint16>(pictureTop), static_cast<Uint16>(pictureLeft), static_cast<Uint16>(h)},
      {static_cast<Sint16>(pictureLeft + w), static_cast<Sint16>(pictureTop),
       static_cast<Uint16>(target->w - pictureLeft - w), static_cast<Uint16>(h)},
  };
  for (SDL_Rect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_FillRect(target, &band, black);
}

template <typename Pixel>
void enlargeRow(const Pixel* from, Pixel* to, int width, int factor) {
  for (int x = 0; x < width; ++x) {
    const Pixel p = from[x];
    for (int k = 0; k < factor; ++k) *to++ = p;
  }
}
}  // namespace

int scaleForScreen(int screenWidth, int screenHeight) {
  int scale = 1;
  while (scale < kMaxDisplayScale && kScreenWidth * (scale + 1) <= screenWidth &&
         kScreenHeight * (scale + 1) * 4 <= screenHeight * 3)
    ++scale;
  return scale;
}

int fullscreenScale(int screenWidth, int screenHeight) {
  const int scale = std::min(screenWidth / kScreenWidth, screenHeight / kScreenHeight);
  return scale < 1 ? 1 : scale;
}

int defaultDisplayScale() {
#if MORVANE_HANDHELD || MORVANE_WEB
  // (A page keeps the canvas at 320 x 240 and scales it itself.)
  return 1;
#else
  // Before the first video mode is set, the current mode is the desktop's.
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  return info ? scaleForScreen(info->current_w, info->current_h) : 1;
#endif
}

bool openScreen() {
  if (displayScale < 1) displayScale = defaultDisplayScale();
  int scale = displayScale;
  if (scale < 1 || scale > kMaxDisplayScale) scale = 1;
  int width = kScreenWidth * scale, height = kScreenHeight * scale;
#if !MORVANE_HANDHELD && !MORVANE_WEB
  readDisplaySize();
  if (fullscreen && displayWidth > 0 && displayHeight > 0) {
    width = displayWidth;
    height = displayHeight;
  }
#endif
  const Uint32 flags = SDL_HWSURFACE | (fullscreen ? SDL_FULLSCREEN : 0);
  screen = setVideoMode(width, height, kScreenDepth, flags);
  if (!screen) return false;
  displayScale = scale;
  // The mode given may differ from the one asked for; the picture is placed in the one given.
  const bool windowSized = screen->w == kScreenWidth * scale && screen->h == kScreenHeight * scale;
  pictureScale = windowSized ? scale : fullscreenScale(screen->w, screen->h);
  pictureLeft = std::max(0, (screen->w - kScreenWidth * pictureScale) / 2);
  pictureTop = std::max(0, (screen->h - kScreenHeight * pictureScale) / 2);
  fullScreenRect.x = 0;
  fullScreenRect.y = 0;
  fullScreenRect.w = kScreenWidth;
  fullScreenRect.h = kScreenHeight;
  // A new mode may come with another pixel format.
  closeScreen();
  if (pictureScale > 1) {
    const SDL_PixelFormat* f = screen->format;
    staging = SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenWidth, kScreenHeight, f->BitsPerPixel, f->Rmask,
                                   f->Gmask, f->Bmask, f->Amask);
  }
  return true;
}

void screenToPicture(int& x, int& y) {
  const int scale = pictureScale < 1 ? 1 : pictureScale;
  x = x < pictureLeft ? kScreenWidth : std::min((x - pictureLeft) / scale, kScreenWidth);
  y = y < pictureTop ? kScreenHeight : std::min((y - pictureTop) / scale, kScreenHeight);
}

bool toggleFullscreen() {
  if (!screen) return false;
  // The mode is set again with the other flag rather than switched in place
  // (SDL_WM_ToggleFullScreen): sdl12-compat's in-place switch can leave the window showing an
  // enlarged, cropped corner of the picture after the way back, and classic SDL does both well.
  fullscreen = !fullscreen;
  if (openScreen()) return true;
  fullscreen = !fullscreen;
  openScreen();
  return false;
}

void closeScreen() {
  if (staging) SDL_FreeSurface(staging);
  staging = nullptr;
}

void enlargeSurface(SDL_Surface* src, SDL_Surface* dst, int factor, int left, int top) {
  if (!src || !dst || factor < 1 || left < 0 || top < 0 || left >= dst->w || top >= dst->h) return;
  if (SDL_MUSTLOCK(src) && SDL_LockSurface(src) < 0) return;
  if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) < 0) {
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    return;
  }
  const int bpp = dst->format->BytesPerPixel;
  int width = src->w;
  if (width * factor > dst->w - left) width = (dst->w - left) / factor;
  int rows = src->h;
  if (rows * factor > dst->h - top) rows = (dst->h - top) / factor;
  const size_t rowBytes = static_cast<size_t>(width) * factor * bpp;
  for (int y = 0; y < rows; ++y) {
    const Uint8* from = static_cast<const Uint8*>(src->pixels) + static_cast<size_t>(y) * src->pitch;
    Uint8* first = static_cast<Uint8*>(dst->pixels) + static_cast<size_t>(top + y * factor) * dst->pitch +
                   static_cast<size_t>(left) * bpp;
    if (bpp == 2) {
      enlargeRow(reinterpret_cast<const Uint16*>(from), reinterpret_cast<Uint16*>(first), width, factor);
    } else if (bpp == 4) {
      enlargeRow(reinterpret_cast<const Uint32*>(from), reinterpret_cast<Uint32*>(first), width, factor);
    } else {
      Uint8* to = first;
      for (int x = 0; x < width; ++x)
        for (int k = 0; k < factor; ++k, to += bpp) std::memcpy(to, from + x * bpp, bpp);
    }
    // The remaining rows of this band repeat the first one.
    for (int k = 1; k < factor; ++k) std::memcpy(first + static_cast<size_t>(k) * dst->pitch, first, rowBytes);
  }
  if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
  if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
}

void presentFrame(SDL_Surface* backBuffer) {
  if (!screen || !backBuffer) return;
#if MORVANE_WEB
  // The page's canvas takes the frame as it is and scales it itself.
  presentToCanvas(backBuffer);
  return;
#endif
  clearBorders(screen);
  if (pictureScale <= 1) {
    SDL_Rect where = fullScreenRect;  // blitting clips the rectangle it is given
    where.x = static_cast<Sint16>(pictureLeft);
    where.y = static_cast<Sint16>(pictureTop);
    SDL_UpperBlit(backBuffer, nullptr, screen, &where);
  } else {
    SDL_Surface* source = backBuffer;
    if (!sameFormat(backBuffer, screen)) {
      if (!staging) return;
      SDL_UpperBlit(backBuffer, nullptr, staging, nullptr);
      source = staging;
    }
    enlargeSurface(source, screen, pictureScale, pictureLeft, pictureTop);
  }
#if !MORVANE_HANDHELD
  drawPointer(screen);
#endif
  SDL_Flip(screen);
}

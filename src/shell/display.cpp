// The window and the scaled copy of the back buffer onto it. At scale 1 a frame is one blit and a
// flip; larger windows get every back-buffer pixel as an N x N square, so the picture stays sharp.
#include "shell/display.h"

#include <cstring>

#include "shell/pointer.h"
#include "shell/web.h"

SDL_Surface* screen = nullptr;
SDL_Rect fullScreenRect;
int displayScale = 1;
bool fullscreen = false;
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
  const Uint32 flags = SDL_HWSURFACE | (fullscreen ? SDL_FULLSCREEN : 0);
  screen = setVideoMode(kScreenWidth * scale, kScreenHeight * scale, kScreenDepth, flags);
  if (!screen) return false;
  displayScale = scale;
  fullScreenRect.x = 0;
  fullScreenRect.y = 0;
  fullScreenRect.w = kScreenWidth;
  fullScreenRect.h = kScreenHeight;
  // A new mode may come with another pixel format.
  closeScreen();
  if (scale > 1) {
    const SDL_PixelFormat* f = screen->format;
    staging = SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenWidth, kScreenHeight, f->BitsPerPixel, f->Rmask,
                                   f->Gmask, f->Bmask, f->Amask);
  }
  return true;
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

void enlargeSurface(SDL_Surface* src, SDL_Surface* dst, int factor) {
  if (!src || !dst || factor < 1) return;
  if (SDL_MUSTLOCK(src) && SDL_LockSurface(src) < 0) return;
  if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) < 0) {
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    return;
  }
  const int bpp = dst->format->BytesPerPixel;
  int width = src->w;
  if (width * factor > dst->w) width = dst->w / factor;
  int rows = src->h;
  if (rows * factor > dst->h) rows = dst->h / factor;
  const size_t rowBytes = static_cast<size_t>(width) * factor * bpp;
  for (int y = 0; y < rows; ++y) {
    const Uint8* from = static_cast<const Uint8*>(src->pixels) + static_cast<size_t>(y) * src->pitch;
    Uint8* first = static_cast<Uint8*>(dst->pixels) + static_cast<size_t>(y) * factor * dst->pitch;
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
  if (displayScale <= 1) {
    SDL_Rect where = fullScreenRect;  // blitting clips the rectangle it is given
    SDL_UpperBlit(backBuffer, nullptr, screen, &where);
  } else {
    SDL_Surface* source = backBuffer;
    if (!sameFormat(backBuffer, screen)) {
      if (!staging) return;
      SDL_UpperBlit(backBuffer, nullptr, staging, nullptr);
      source = staging;
    }
    enlargeSurface(source, screen, displayScale);
  }
#if !MORVANE_HANDHELD
  drawPointer(screen);
#endif
  SDL_Flip(screen);
}

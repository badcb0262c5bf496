// SPDX-License-Identifier: MIT
// The browser's side of the shell (web build only): one loop pass per timer callback, and the
// frame copied to the page's canvas as RGBA when it differs from the one shown.
#include "shell/web.h"

#if MORVANE_WEB
#include <emscripten.h>

#include <cstring>

#include "media/pixels.h"
#include "replay/watching.h"
#include "shell/display.h"
#include "shell/loop.h"

namespace {
Uint8 canvasPixels[kScreenWidth * kScreenHeight * 4];
// The back buffer's pixels as last put on the canvas. Putting a frame costs the browser an upload
// and a repaint, most of the page's work while the menu stands still and nothing on it changes.
Uint8 shownFrame[kScreenWidth * kScreenHeight * 4];
bool frameShown = false;

// True when the back buffer holds the frame last shown; otherwise notes it as the one shown now.
bool sameAsShown(SDL_Surface* backBuffer, int width, int height) {
  const size_t rowBytes = static_cast<size_t>(width) * backBuffer->format->BytesPerPixel;
  bool same = frameShown;
  for (int y = 0; y < height; ++y) {
    const Uint8* row = static_cast<const Uint8*>(backBuffer->pixels) + static_cast<size_t>(y) * backBuffer->pitch;
    Uint8* kept = shownFrame + static_cast<size_t>(y) * rowBytes;
    if (same && std::memcmp(row, kept, rowBytes) == 0) continue;
    same = false;
    std::memcpy(kept, row, rowBytes);
  }
  frameShown = true;
  return same;
}

// The wait the browser's timer makes before the next pass: as the desktop's sleep.
void nextPassIn(uint32_t ms) { emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(ms)); }

void browserPass() {
  // A watched replay runs one step per callback instead of the game's pass: a page cannot wait
  // inside a pass as the desktop's watching does.
  if (watching()) {
    if (!stepWatching()) endWatching();
    nextPassIn(watching() ? msUntilNextWatchStep() : 0);
    return;
  }
  // The browser shows a gamepad to the page only once one of its buttons has been pressed.
  // (Emscripten's SDL_NumJoysticks counts the browser's empty slots too, so it is not asked.)
  if (!joystick) joystick = SDL_JoystickOpen(0);
  // The page makes its audio context at the visitor's first key or touch.
  webOpenAudioWhenAllowed();
  loopPass();
  if (loopState().quitRequested) {
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.onGameEnded) Module.onGameEnded();
    });
    return;
  }
  // The browser's timer in place of the desktop's sleep: the next pass comes when something is due.
  const uint32_t wait = msUntilNextDue();
  // A watching the score screen asked for starts now that the pass is over.
  finishAskedWatching();
  nextPassIn(watching() ? 0 : wait);
}
}  // namespace

void runInBrowser() {
  emscripten_set_main_loop(browserPass, 0, 0);
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
}

void presentToCanvas(SDL_Surface* backBuffer) {
  const SDL_PixelFormat* f = backBuffer->format;
  const int width = backBuffer->w < kScreenWidth ? backBuffer->w : kScreenWidth;
  const int height = backBuffer->h < kScreenHeight ? backBuffer->h : kScreenHeight;
  if (sameAsShown(backBuffer, width, height)) return;
  Uint8* out = canvasPixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // SDL 1.2 widens a channel this way when a 16-bit screen is shown on a deeper display.
      const Uint32 p = getPixel(backBuffer, x, y);
      *out++ = static_cast<Uint8>(((p & f->Rmask) >> f->Rshift) << f->Rloss);
      *out++ = static_cast<Uint8>(((p & f->Gmask) >> f->Gshift) << f->Gloss);
      *out++ = static_cast<Uint8>(((p & f->Bmask) >> f->Bshift) << f->Bloss);
      *out++ = 255;
    }
  }
  EM_ASM(
      {
        var canvas = Module.canvas;
        if (!Module.frameImage || Module.frameImage.width != $1 || Module.frameImage.height != $2)
          Module.frameImage = canvas.getContext('2d').createImageData($1, $2);
        Module.frameImage.data.set(HEAPU8.subarray($0, $0 + $1 * $2 * 4));
        canvas.getContext('2d').putImageData(Module.frameImage, 0, 0);
      },
      canvasPixels, width, height);
}
#endif

// SPDX-License-Identifier: MIT
// Cost of the full-screen veil and of a blended effect frame on the 320 x 240 back buffer,
// next to the same work done literally with readRGB / SDL_MapRGB and floats per pixel.
#include <benchmark/benchmark.h>

#include "media/pixels.h"

namespace {

Uint8 literalMix(Uint8 first, Uint8 second, float alpha) {
  float keep = 1 - alpha;
  float a = first * keep;
  float b = second * alpha;
  return static_cast<Uint8>(static_cast<int>(a + b));
}

SDL_Surface* screen() {
  SDL_Surface* s = SDL_CreateRGBSurface(0, 320, 240, 16, 0, 0, 0, 0);
  // Varied colours instead of one flat fill; the values reach 319 * 211 + 239 * 977 = 300812, more
  // than 16 bits hold.
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) putPixel(s, x, y, static_cast<Uint32>(x * 211 + y * 977));
  return s;
}

void BM_TintScreen(benchmark::State& state) {
  SDL_Surface* s = screen();
  Uint32 colour = SDL_MapRGB(s->format, 0, 120, 230);
  for (auto _ : state) {
    SDL_Rect r = makeRect(0, 0, 320, 240);
    tintRect(s, r, colour, 0.8f);
    // Makes the compiler treat the pixels as read, so the writes can't be optimised away.
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(s);
}
BENCHMARK(BM_TintScreen);

void BM_TintScreenLiteral(benchmark::State& state) {
  SDL_Surface* s = screen();
  Uint8 cr, cg, cb;
  // The colour goes through the 16-bit format first, so both tint benchmarks mix in the same
  // rounded shade.
  readRGB(SDL_MapRGB(s->format, 0, 120, 230), s->format, &cr, &cg, &cb);
  for (auto _ : state) {
    for (int x = 0; x < 320; ++x)
      for (int y = 0; y < 240; ++y) {
        Uint8 r, g, b;
        readRGB(getPixel(s, x, y), s->format, &r, &g, &b);
        putPixel(s, x, y, SDL_MapRGB(s->format, literalMix(r, cr, 0.8f), literalMix(g, cg, 0.8f), literalMix(b, cb, 0.8f)));
      }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(s);
}
BENCHMARK(BM_TintScreenLiteral);

void BM_BlendSprite(benchmark::State& state) {
  SDL_Surface* s = screen();
  SDL_Surface* sprite = SDL_CreateRGBSurface(0, 18, 22, 16, 0, 0, 0, 0);
  for (int i = 0; i < 18 * 22; ++i) putPixel(sprite, i % 18, i / 18, static_cast<Uint32>(i * 131));
  for (auto _ : state) {
    // At (100, 80) the 18 x 22 sprite ends at (117, 101), well inside the screen.
    blendSprite(sprite, s, 100, 80, 0.35f);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(sprite);
  SDL_FreeSurface(s);
}
BENCHMARK(BM_BlendSprite);

}  // namespace

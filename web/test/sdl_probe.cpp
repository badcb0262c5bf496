// SPDX-License-Identifier: MIT
// sdl_probe: the SDL calls the web build's stand-ins replace (web/sdl_surfaces.cpp,
// web/sdl_sound.cpp), run over a table of cases and printed one line each. web/check.sh builds it
// twice, against the desktop's SDL 1.2 and with the stand-ins under Emscripten, and the two
// printouts must be the same. A test tool only; the game never links it.
// Usage: sdl_probe [WAV_FILE...]
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace {

// FNV-1a over a surface's pixels, row by row (the padding at the end of a row left out).
uint32_t digest(SDL_Surface* s) {
  uint32_t h = 2166136261u;
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int i = 0; i < s->w * s->format->BytesPerPixel; ++i) h = (h ^ row[i]) * 16777619u;
  }
  return h;
}

SDL_Surface* make(int w, int h, int depth) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, 0, 0, 0, 0);
  if (!s) std::printf("cannot make a %d x %d x %d surface\n", w, h, depth);
  return s;
}

// Colours that every depth cuts differently, and pure green, the game's see-through colour.
void paint(SDL_Surface* s, int seed) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const int n = (x * 7 + y * 13 + seed) % 11;
      const Uint32 value = n == 0 ? SDL_MapRGB(s->format, 0, 255, 0)
                                  : SDL_MapRGB(s->format, Uint8(n * 23 + x), Uint8(255 - n * 19 - y), Uint8(n * 37 + seed));
      uint8_t* at = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
      for (int b = 0; b < s->format->BytesPerPixel; ++b) at[b] = uint8_t(value >> (8 * b));
    }
}

struct BlitCase {
  int srcDepth, dstDepth;
  bool keyed;
  bool withSource;
  SDL_Rect source;
  bool withPlace;
  int x, y;
};

void blitCases() {
  const BlitCase cases[] = {
      {16, 16, true, false, {0, 0, 0, 0}, true, 2, 3},     // a keyed sprite inside
      {16, 16, false, false, {0, 0, 0, 0}, true, 2, 3},    // the same, opaque
      {16, 16, true, false, {0, 0, 0, 0}, true, -3, -2},   // cut at the top left
      {16, 16, true, false, {0, 0, 0, 0}, true, 16, 9},    // cut at the bottom right
      {16, 16, true, false, {0, 0, 0, 0}, true, 25, 0},    // wholly outside
      {16, 16, true, false, {0, 0, 0, 0}, true, 0, -9},    // wholly above
      {16, 16, true, true, {1, 1, 4, 3}, true, 5, 5},      // part of the source
      {16, 16, true, true, {-2, -1, 5, 4}, true, 5, 5},    // a source rectangle before the source
      {16, 16, false, true, {3, 2, 10, 10}, true, 15, 8},  // past the source and the destination
      {16, 16, false, false, {0, 0, 0, 0}, false, 0, 0},   // no destination rectangle
      {16, 32, true, false, {0, 0, 0, 0}, true, 1, 1},     // widened to 32 bits
      {32, 16, false, false, {0, 0, 0, 0}, true, 1, 1},    // narrowed to 16 bits
      {24, 24, true, false, {0, 0, 0, 0}, true, -1, 4},    // 3-byte pixels
      {32, 32, true, true, {2, 0, 3, 5}, true, 18, 1},
  };
  int n = 0;
  for (const BlitCase& c : cases) {
    SDL_Surface* src = make(7, 5, c.srcDepth);
    SDL_Surface* dst = make(20, 12, c.dstDepth);
    if (!src || !dst) return;
    paint(src, 3);
    paint(dst, 5);
    if (c.keyed) SDL_SetColorKey(src, SDL_SRCCOLORKEY, SDL_MapRGB(src->format, 0, 255, 0));
    SDL_Rect source = c.source;
    SDL_Rect place;
    place.x = c.x;
    place.y = c.y;
    place.w = 99;
    place.h = 99;
    const int status = SDL_BlitSurface(src, c.withSource ? &source : nullptr, dst, c.withPlace ? &place : nullptr);
    std::printf("blit %d: status %d, drawn %d %d %d %d, pixels %08x\n", n++, status, int(place.x), int(place.y),
                c.withPlace ? int(place.w) : -1, c.withPlace ? int(place.h) : -1, digest(dst));
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
}

void fillCases() {
  const SDL_Rect cases[] = {{2, 3, 5, 4}, {-3, -2, 6, 5}, {16, 9, 9, 9}, {25, 0, 3, 3}, {0, 0, 0, 0}};
  int n = 0;
  for (int depth : {16, 24, 32}) {
    for (const SDL_Rect& c : cases) {
      SDL_Surface* s = make(20, 12, depth);
      if (!s) return;
      paint(s, 5);
      SDL_Rect rect = c;
      const int status = SDL_FillRect(s, &rect, SDL_MapRGB(s->format, 30, 200, 90));
      std::printf("fill %d: status %d, filled %d %d %d %d, pixels %08x\n", n++, status, int(rect.x), int(rect.y),
                  int(rect.w), int(rect.h), digest(s));
      SDL_FreeSurface(s);
    }
  }
  SDL_Surface* s = make(9, 7, 16);
  if (!s) return;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
  std::printf("fill whole: pixels %08x\n", digest(s));
  SDL_FreeSurface(s);
}

void mapCases() {
  for (int depth : {16, 24, 32}) {
    SDL_Surface* s = make(1, 1, depth);
    if (!s) return;
    const Uint8 colours[][3] = {{0, 0, 0}, {255, 255, 255}, {0, 255, 0}, {7, 3, 7}, {8, 4, 8}, {250, 0, 0},
                                {0, 120, 230}, {147, 150, 155}, {255, 178, 156}};
    std::printf("map %d:", depth);
    for (const auto& c : colours) std::printf(" %08x", SDL_MapRGB(s->format, c[0], c[1], c[2]));
    std::printf("\n");
    SDL_FreeSurface(s);
  }
}

void mixCases() {
  const Sint16 under[] = {0, 1000, -1000, 30000, -30000, 32767, -32768, 12345};
  const Sint16 over[] = {5, -7, 999, 5000, -5000, 1, -1, -12345};
  Uint8 dst[16], src[16];
  for (int i = 0; i < 8; ++i) {
    dst[2 * i] = Uint8(under[i] & 0xFF);
    dst[2 * i + 1] = Uint8((under[i] >> 8) & 0xFF);
    src[2 * i] = Uint8(over[i] & 0xFF);
    src[2 * i + 1] = Uint8((over[i] >> 8) & 0xFF);
  }
  SDL_MixAudio(dst, src, sizeof dst, SDL_MIX_MAXVOLUME);
  std::printf("mix:");
  for (int i = 0; i < 8; ++i) std::printf(" %d", int(Sint16(dst[2 * i] | dst[2 * i + 1] << 8)));
  std::printf("\n");
}

void wavCase(const char* path) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1, &spec, &data, &length)) {
    std::printf("wav %s: not loaded\n", path);
    return;
  }
  uint32_t h = 2166136261u;
  for (Uint32 i = 0; i < length; ++i) h = (h ^ data[i]) * 16777619u;
  std::printf("wav %s: %d Hz, format %04x, %d channels, %u bytes, samples %08x\n", path, spec.freq, unsigned(spec.format),
              int(spec.channels), unsigned(length), h);
  SDL_FreeWAV(data);
}
}  // namespace

int main(int argc, char** argv) {
  blitCases();
  fillCases();
  mapCases();
  mixCases();
  for (int i = 1; i < argc; ++i) wavCase(argv[i]);
  return 0;
}

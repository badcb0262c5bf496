// SPDX-License-Identifier: MIT
// The bitmap font: loads the 69 glyph files five times (the web build once, then copies),
// recolours each set's grey body, and draws single lines with one colour-keyed blit per glyph. No
// other code renders text.
#include "media/font.h"

#include <cstdio>
#include <cstring>

#include "media/fif.h"
#include "media/pixels.h"

namespace {

// The colour each set paints over the glyphs' grey body.
const Uint8 kBodyColours[kColourSets][3] = {
    {147, 150, 155}, {250, 0, 0}, {0, 250, 0}, {0, 120, 230}, {255, 255, 255}};

bool isBody(Uint8 r, Uint8 g, Uint8 b) {
  return r >= 104 && r <= 111 && g >= 105 && g <= 111 && b >= 110 && b <= 120;
}

void loadIntoAllSets(Font& font, int slot, const char* path) {
#if MORVANE_WEB
  // A page's start-up waits for every file read: the glyph is read once and copied into the
  // other sets, which are the same picture until recoloured.
  SDL_Surface* first = nullptr;
  if (!loadFifImage(path, &first)) return;
  font.glyphs[0][slot] = first;
  const size_t bytes = static_cast<size_t>(first->pitch) * static_cast<size_t>(first->h);
  for (int set = 1; set < kColourSets; ++set) {
    SDL_Surface* copy = SDL_CreateRGBSurface(0, first->w, first->h, 16, 0, 0, 0, 0);
    if (copy) std::memcpy(copy->pixels, first->pixels, bytes);
    font.glyphs[set][slot] = copy;
  }
#else
  for (int set = 0; set < kColourSets; ++set) {
    // A failed load keeps the slot null, so a missing glyph simply draws nothing.
    SDL_Surface* surface = nullptr;
    if (loadFifImage(path, &surface)) font.glyphs[set][slot] = surface;
  }
#endif
}

void recolour(SDL_Surface* glyph, const Uint8 (&body)[3]) {
  const Uint32 painted = SDL_MapRGB(glyph->format, body[0], body[1], body[2]);
  // A glyph is a few flat colours, so a pixel is taken apart only when it differs from the last.
  Uint32 last = 0;
  bool lastIsBody = false, seen = false;
  for (int x = 0; x < glyph->w; ++x) {
    for (int y = 0; y < glyph->h; ++y) {
      const Uint32 pixel = getPixel(glyph, x, y);
      if (!seen || pixel != last) {
        Uint8 r, g, b;
        readRGB(pixel, glyph->format, &r, &g, &b);
        last = pixel;
        lastIsBody = isBody(r, g, b);
        seen = true;
      }
      if (lastIsBody) putPixel(glyph, x, y, painted);
    }
  }
}

}  // namespace

Font::~Font() {
  for (auto& set : glyphs)
    for (SDL_Surface*& glyph : set) {
      if (glyph) SDL_FreeSurface(glyph);
      glyph = nullptr;
    }
}

void loadFont(Font& font) {
  char path[256];
  for (char c = 'a'; c <= 'z'; ++c) {
    std::snprintf(path, sizeof path, "sprites/font/%c.fif", c);
    loadIntoAllSets(font, c - 'a', path);
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    std::snprintf(path, sizeof path, "sprites/font/u%c.fif", c);
    loadIntoAllSets(font, 26 + (c - 'a'), path);
  }
  for (char c = '0'; c <= '9'; ++c) {
    std::snprintf(path, sizeof path, "sprites/font/%c.fif", c);
    loadIntoAllSets(font, 52 + (c - '0'), path);
  }
  for (int i = 1; i <= 7; ++i) {
    std::snprintf(path, sizeof path, "sprites/font/s%d.fif", i);
    loadIntoAllSets(font, 61 + i, path);
  }
  for (int set = 0; set < kColourSets; ++set) {
    for (SDL_Surface* glyph : font.glyphs[set]) {
      if (!glyph) continue;
      setGreenColourKey(glyph);
      recolour(glyph, kBodyColours[set]);
    }
  }
}

int glyphIndex(unsigned char b) {
  if (b == ' ') return kGlyphSpace;
  if (b >= 'a' && b <= 'z') return b - 97;
  if (b >= 'A' && b <= 'Z') return b - 39;
  switch (b) {
    case '-': return 62;
    case '%': return 63;
    case ':': return 64;
    case '.': return 65;
    case ',': return 66;
    case '!': return 67;
    case '?': return 68;
    default: break;
  }
  if (b >= '0' && b <= '9') return b + 4;
  // Names and hints from files may hold any byte; the font has no glyph for the rest.
  return kGlyphSkip;
}

int drawText(Font& font, SDL_Surface* destination, int x, int y, const char* text, int colour) {
  if (text == nullptr) return 0;
  int pen = x;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    int slot = glyphIndex(*p);
    if (slot == kGlyphSpace) {
      pen += 4;
      continue;
    }
    if (slot == kGlyphSkip) continue;
    if (colour >= 0 && colour < kColourSets) drawImage(font.glyphs[colour][slot], destination, pen, y);
    SDL_Surface* measure = font.glyphs[0][slot];
    pen += measure ? measure->w : 0;
  }
  return pen - x;
}

int textWidth(Font& font, const char* text) { return drawText(font, nullptr, 0, 0, text, -1); }

void fitText(Font& font, char* text, size_t size, int width) {
  if (!text || size < 3 || textWidth(font, text) <= width) return;
  for (size_t length = std::strlen(text); length > 0; --length) {
    std::snprintf(text + length - 1, size - (length - 1), "..");
    if (textWidth(font, text) <= width) return;
  }
}

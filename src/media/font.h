// SPDX-License-Identifier: MIT
// The bitmap font: 69 glyph files, loaded into five pre-coloured sets, and drawText, the only
// text renderer of the game. A line is drawn left to right from its top-left corner; no wrapping.
#pragma once
#include <SDL.h>

#include <cstddef>

enum TextColour { Grey = 0, Red = 1, Green = 2, Blue = 3, White = 4 };

constexpr int kGlyphCount = 69;
constexpr int kColourSets = 5;
// glyphIndex outcomes that are not slots.
constexpr int kGlyphSpace = -1;
constexpr int kGlyphSkip = -2;

struct Font {
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  SDL_Surface* glyphs[kColourSets][kGlyphCount] = {};
};

// Fills all 345 slots from "sprites/font/" and recolours the grey body of each set.
void loadFont(Font& font);
// Slot 0..68 of byte b, kGlyphSpace for a space, kGlyphSkip for a byte the font does not draw.
int glyphIndex(unsigned char b);
// Draws text with its first glyph's top-left corner at (x, y) in colour (a TextColour);
// any other colour draws nothing but advances the pen the same way. Returns how far the pen moved.
int drawText(Font& font, SDL_Surface* destination, int x, int y, const char* text, int colour);
// How far drawText's pen moves over text, in pixels.
int textWidth(Font& font, const char* text);
// Cuts text (a buffer of size bytes) so it is at most width pixels wide, ending in ".." when cut.
void fitText(Font& font, char* text, size_t size, int width);

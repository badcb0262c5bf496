// SPDX-License-Identifier: MIT
// Drawing on the kit's raster for the pictures composed in code: rectangles, gradients, framed
// panels, simple shapes, and text in the game's own font at any scale.
#pragma once
#include <string>

#include "raster.h"

constexpr int kFontGlyphs = 69;

// The 69 glyph file names of the font folder, in slot order (a..z, ua..uz, 0..9, s1..s7).
const char* glyphName(int slot);
// The slot of character c, or -1 for a character the font does not draw.
int glyphSlot(char c);
// True for a pixel the game recolours with the text colour (its grey body range).
bool isGlyphBody(uint32_t c);

// The font as the kit draws with it: one raster per slot; empty (w 0) where a glyph is missing.
struct KitFont {
  Raster glyph[kFontGlyphs];
};

// Deterministic noise 0..255 of (x, y, seed), for textures that look the same on every build.
int noise(int x, int y, int seed);
// Mixes a toward b by t (0..256).
uint32_t mix(uint32_t a, uint32_t b, int t);

void fillRect(Raster& r, int x, int y, int w, int h, uint32_t c);
// Fills a rectangle with a top-to-bottom gradient.
void gradientRect(Raster& r, int x, int y, int w, int h, uint32_t top, uint32_t bottom);
void fillEllipse(Raster& r, int cx, int cy, int rx, int ry, uint32_t c);
void drawLine(Raster& r, int x0, int y0, int x1, int y1, uint32_t c);
// Copies the non-green pixels of sprite onto r at (x, y).
void stamp(Raster& r, const Raster& sprite, int x, int y);

// A rounded panel: a dark rim, a border band of `border` pixels and a gradient inside.
void panel(Raster& r, int x, int y, int w, int h, uint32_t rim, uint32_t border, uint32_t top, uint32_t bottom,
           int borderWidth = 2);
// A small mushroom (cap colour, white spots) about 2*size wide, standing on (cx, baseY).
void mushroom(Raster& r, int cx, int baseY, int size, uint32_t cap);

// Width in pixels of text drawn at scale (glyph widths, 4 per space).
int textWidth(const KitFont& font, const std::string& text, int scale = 1);
// Draws text with its top-left at (x, y): body in colour, the glyphs' own shadow in shadow.
void drawText(Raster& r, const KitFont& font, int x, int y, const std::string& text, uint32_t colour,
              uint32_t shadow, int scale = 1);
// Draws text centred on cx.
void drawTextCentred(Raster& r, const KitFont& font, int cx, int y, const std::string& text, uint32_t colour,
                     uint32_t shadow, int scale = 1);
// A title: scaled body with a top-to-bottom gradient, a one-pixel outline and a drop shadow.
void drawTitle(Raster& r, const KitFont& font, int cx, int y, const std::string& text, int scale, uint32_t top,
               uint32_t bottom, uint32_t outline);

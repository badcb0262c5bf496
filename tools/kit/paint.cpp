// SPDX-License-Identifier: MIT
// Drawing primitives of the kit's composed pictures, and text drawn with the font the kit compiles,
// so every picture shares the letters the game draws its own texts with.
#include "paint.h"

#include <cstdlib>

namespace {

// Draws shapes and text pixel by pixel onto a Raster the caller owns, keeping no state between
// calls. Larger shapes are built from fillRect and mix, and text goes from a character to its slot
// in glyphSlot, then to that slot's raster in KitFont. This table's order has to agree with the
// numbering in glyphSlot, or letters would be drawn with the wrong glyphs. Titles are first drawn
// into a separate mask, from which the outline, shadow and gradient are worked out.
const char* const kGlyphNames[kFontGlyphs] = {
    "a",  "b",  "c",  "d",  "e",  "f",  "g",  "h",  "i",  "j",  "k",  "l",  "m",  "n",  "o",  "p",  "q",  "r",
    "s",  "t",  "u",  "v",  "w",  "x",  "y",  "z",  "ua", "ub", "uc", "ud", "ue", "uf", "ug", "uh", "ui", "uj",
    "uk", "ul", "um", "un", "uo", "up", "uq", "ur", "us", "ut", "uu", "uv", "uw", "ux", "uy", "uz", "0",  "1",
    "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "s1", "s2", "s3", "s4", "s5", "s6", "s7"};

}  // namespace

const char* glyphName(int slot) { return slot >= 0 && slot < kFontGlyphs ? kGlyphNames[slot] : ""; }

// Slots run 0 to 25 for small letters, 26 to 51 for capitals, 52 to 61 for digits and 62 to 68 for
// the symbols, so 'C' is 28 and '?' is 68. A space has no slot, so text routines must handle it
// themselves.
int glyphSlot(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return 26 + c - 'A';
  if (c >= '0' && c <= '9') return 52 + c - '0';
  const char* symbols = "-%:.,!?";
  for (int i = 0; symbols[i]; ++i)
    if (c == symbols[i]) return 62 + i;
  return -1;
}

// All three channels must lie in their ranges at once: (108, 108, 115) is body, (108, 108, 108) is
// not, as its blue is below 110.
bool isGlyphBody(uint32_t c) {
  int r = red(c), g = green(c), b = blue(c);
  return r >= 104 && r <= 111 && g >= 105 && g <= 111 && b >= 110 && b <= 120;
}

// The arithmetic is unsigned so that overflow wraps in a defined way and the same input gives the
// same value everywhere. Changing a constant or a shift changes every texture made with it.
int noise(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return int((h ^ (h >> 16)) & 255);
}

// The weights add up to 256, so the shift by 8 is an exact division and t = 256 gives b itself. A
// channel going from 0 to 255 at t = 128 becomes 255 * 128 >> 8 = 127. Values of t outside the
// range are clamped.
uint32_t mix(uint32_t a, uint32_t b, int t) {
  if (t < 0) t = 0;
  if (t > 256) t = 256;
  return rgb((red(a) * (256 - t) + red(b) * t) >> 8, (green(a) * (256 - t) + green(b) * t) >> 8,
             (blue(a) * (256 - t) + blue(b) * t) >> 8);
}

void fillRect(Raster& r, int x, int y, int w, int h, uint32_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) r.set(i, j, c);
}

void gradientRect(Raster& r, int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
  // Dividing by h - 1 makes the last row exactly the bottom colour: five rows use t = 0, 64, 128,
  // 192 and 256. A single row takes the top colour, which also avoids dividing by zero.
  for (int j = 0; j < h; ++j) fillRect(r, x, y + j, w, 1, mix(top, bottom, h > 1 ? j * 256 / (h - 1) : 0));
}

// Tests the ellipse equation multiplied out by both squared radii, so no division or rounding is
// needed. The centre pixel counts, so the shape spans 2 * rx + 1 by 2 * ry + 1 pixels.
void fillEllipse(Raster& r, int cx, int cy, int rx, int ry, uint32_t c) {
  if (rx <= 0 || ry <= 0) return;
  for (int j = -ry; j <= ry; ++j)
    for (int i = -rx; i <= rx; ++i)
      if (long(i) * i * ry * ry + long(j) * j * rx * rx <= long(rx) * rx * ry * ry) r.set(cx + i, cy + j, c);
}

// Bresenham's line: dy is held negative and err tracks the distance from the ideal line. Both
// tests use the same e2, so one pass can step in x and y together, a diagonal move. Both end
// points are drawn, and equal ends give one pixel.
void drawLine(Raster& r, int x0, int y0, int x1, int y1, uint32_t c) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    r.set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void stamp(Raster& r, const Raster& sprite, int x, int y) {
  for (int j = 0; j < sprite.h; ++j)
    for (int i = 0; i < sprite.w; ++i)
      if (sprite.at(i, j) != kKeyGreen) r.set(x + i, y + j, sprite.at(i, j));
}

void panel(Raster& r, int x, int y, int w, int h, uint32_t rim, uint32_t border, uint32_t top, uint32_t bottom,
           int borderWidth) {
  // Corners are cut by a 3-pixel diagonal so the panel reads as rounded at this size.
  auto inShape = [&](int i, int j, int inset) {
    // Measures from the shape shrunk by inset on all sides, so each inner layer gets the same
    // corner cut. In a corner, (0, 0) counts 3 + 3 = 6 and is left out, while (0, 3) and (1, 2)
    // count 3 and stay.
    int a = i - inset, b = j - inset, ww = w - 2 * inset, hh = h - 2 * inset;
    if (a < 0 || b < 0 || a >= ww || b >= hh) return false;
    int cx = a < 3 ? 3 - a : (a >= ww - 3 ? a - (ww - 4) : 0);
    int cy = b < 3 ? 3 - b : (b >= hh - 3 ? b - (hh - 4) : 0);
    return cx + cy <= 3;
  };
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (!inShape(i, j, 0)) continue;
      uint32_t c = rim;
      // The innermost shape is tested first because it also lies within the next one. What fails
      // both tests is the one-pixel rim.
      if (inShape(i, j, 1 + borderWidth)) {
        c = mix(top, bottom, h > 1 ? j * 256 / (h - 1) : 0);
      } else if (inShape(i, j, 1)) {
        // The border band catches light from above.
        c = mix(mix(border, 0xFFFFFF, 50), mix(border, 0, 50), h > 1 ? j * 256 / (h - 1) : 0);
      }
      r.set(x + i, y + j, c);
    }
}

void mushroom(Raster& r, int cx, int baseY, int size, uint32_t cap) {
  int stalkW = size * 2 / 3 + 1;
  fillRect(r, cx - stalkW / 2, baseY - size - 1, stalkW, size + 1, rgb(236, 226, 200));
  fillRect(r, cx + stalkW / 2 - 1, baseY - size, 1, size, rgb(196, 180, 150));
  // The cap's lowest row covers the stalk's top row, leaving no gap. The stalk ends at baseY - 1,
  // so baseY is the row just below it.
  int capY = baseY - size - 1;
  for (int j = 0; j <= size; ++j) {
    // The half width shrinks with the square of the height, which rounds the cap: at size 6 it is
    // 6 at the bottom, 5 at j = 3 and 1 at the top. The divisor size + 1 cannot be zero for size
    // 0.
    int half = size - (j * j) / (size + 1);
    fillRect(r, cx - half - 1, capY - j, 2 * half + 3, 1, j == 0 ? mix(cap, 0, 80) : cap);
  }
  r.set(cx - size / 2, capY - size / 2, rgb(250, 246, 236));
  r.set(cx + size / 2, capY - size / 3 - 1, rgb(250, 246, 236));
  if (size > 3) r.set(cx, capY - size + 1, rgb(250, 246, 236));
}

int textWidth(const KitFont& font, const std::string& text, int scale) {
  int w = 0;
  for (char c : text) {
    int s = glyphSlot(c);
    // Must advance exactly as drawText does, 4 for a space and nothing for a character without a
    // slot, or centred text would sit off its middle.
    w += c == ' ' ? 4 : (s >= 0 ? font.glyph[s].w : 0);
  }
  return w * scale;
}

void drawText(Raster& r, const KitFont& font, int x, int y, const std::string& text, uint32_t colour,
              uint32_t shadow, int scale) {
  for (char c : text) {
    int s = glyphSlot(c);
    if (c == ' ') {
      x += 4 * scale;
      continue;
    }
    if (s < 0) continue;
    const Raster& g = font.glyph[s];
    for (int j = 0; j < g.h * scale; ++j)
      for (int i = 0; i < g.w * scale; ++i) {
        uint32_t p = g.at(i / scale, j / scale);
        if (p == kKeyGreen) continue;
        // Every glyph pixel that is neither key green nor in the body range takes the shadow
        // colour, whatever its own shade.
        r.set(x + i, y + j, isGlyphBody(p) ? colour : shadow);
      }
    x += g.w * scale;
  }
}

void drawTextCentred(Raster& r, const KitFont& font, int cx, int y, const std::string& text, uint32_t colour,
                     uint32_t shadow, int scale) {
  drawText(r, font, cx - textWidth(font, text, scale) / 2, y, text, colour, shadow, scale);
}

void drawTitle(Raster& r, const KitFont& font, int cx, int y, const std::string& text, int scale, uint32_t top,
               uint32_t bottom, uint32_t outline) {
  // The extra 4 leaves a margin of two pixels on every side, room for the outline and for the
  // shadow, which reaches two pixels down and right.
  int w = textWidth(font, text, scale) + 4, h = 0;
  for (char c : text) {
    int s = glyphSlot(c);
    if (s >= 0 && font.glyph[s].h > h) h = font.glyph[s].h;
  }
  h = h * scale + 4;
  // Body mask first, then outline and shadow are grown around it.
  Raster mask(w, h, 0);
  // In the mask 1 means body and 0 anything else. Passing 0 as the shadow colour drops the glyphs'
  // own shadow, so only the one worked out below appears.
  drawText(mask, font, 2, 2, text, 1, 0, scale);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (mask.at(i, j) == 1) continue;
      // A pixel is in shadow when the body lies two rows up and one or two columns to the left.
      // These reads go up to two pixels past the mask's edge, so at() has to accept such
      // coordinates.
      bool nearBody = false, shadowed = mask.at(i - 2, j - 2) == 1 || mask.at(i - 1, j - 2) == 1;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) nearBody |= mask.at(i + di, j + dj) == 1;
      if (nearBody || shadowed) r.set(cx - w / 2 + i, y + j - 2, outline);
    }
  // The height without the margins. With h = 24 the body rows are j = 2 to 21, and t runs from 0
  // to 19 * 256 / 19 = 256, so the gradient spans the letters alone.
  int rows = h - 4;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (mask.at(i, j) == 1) {
        uint32_t c = mix(top, bottom, rows > 1 ? (j - 2) * 256 / (rows - 1) : 0);
        // A highlight on the upper rim of every stroke.
        if (mask.at(i, j - 1) != 1) c = mix(c, 0xFFFFFF, 110);
        r.set(cx - w / 2 + i, y + j - 2, c);
      }
}

// SPDX-License-Identifier: MIT
// The bitmap font: glyph slots of every byte, loading and recolouring the five sets from small
// glyph files, and drawText's pen: glyph widths of set 0, 4 for a space, nothing for a skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/fif.h"
#include "media/font.h"
#include "media/pixels.h"
#include "support/test_support.h"

TEST(GlyphIndex, SlotsOfEveryKindOfByte) {
  const struct {
    unsigned char byte;
    int slot;
  } cases[] = {{'a', 0},  {'z', 25}, {'A', 26}, {'Q', 42}, {'Z', 51}, {'0', 52}, {'9', 61},
               {'-', 62}, {'%', 63}, {':', 64}, {'.', 65}, {',', 66}, {'!', 67}, {'?', 68},
               {' ', kGlyphSpace},
               // Bytes the font has no glyph for, including those that b + 4 would land on a slot.
               {'#', kGlyphSkip}, {'@', kGlyphSkip}, {'/', kGlyphSkip}, {'\t', kGlyphSkip}, {'\n', kGlyphSkip},
               {0, kGlyphSkip},   {'[', kGlyphSkip}, {'`', kGlyphSkip}, {'{', kGlyphSkip}, {255, kGlyphSkip}};
  for (const auto& c : cases) EXPECT_EQ(glyphIndex(c.byte), c.slot) << "byte " << int(c.byte);
}

namespace {

// Body grey as the 16-bit surface reads it back (107, 109, 115); 99 red is just outside.
const Uint8 kBody[3] = {108, 110, 116};
const Uint8 kNearBody[3] = {99, 110, 116};
const Uint8 kOutline[3] = {30, 30, 30};

class FontTest : public TempDirTest {
 protected:
  // A glyph w x 3: column 0 body grey, column 1 outline, row 2 of column 1 near-body grey, rest green.
  void glyph(const std::string& name, int w) {
    std::string path = "sprites/font/" + name + ".fif";
    writeFile(path, "");
    SDL_Surface* s = SDL_CreateRGBSurface(0, w, 3, 16, 0, 0, 0, 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < w; ++x) {
        const Uint8* c = x == 0 ? kBody : (x == 1 && y == 2) ? kNearBody : x == 1 ? kOutline : nullptr;
        putPixel(s, x, y, c ? SDL_MapRGB(s->format, c[0], c[1], c[2]) : SDL_MapRGB(s->format, 0, 255, 0));
      }
    ASSERT_TRUE(saveFifImage(path.c_str(), s));
    SDL_FreeSurface(s);
  }
  void SetUp() override {
    TempDirTest::SetUp();
    // "Score:12%" and a few more, each a different width.
    glyph("us", 5);
    glyph("c", 4);
    glyph("o", 3);
    glyph("r", 2);
    glyph("e", 6);
    glyph("s3", 2);
    glyph("1", 3);
    glyph("2", 4);
    glyph("s2", 5);
    glyph("uq", 7);
    dest = SDL_CreateRGBSurface(0, 60, 5, 16, 0, 0, 0, 0);
  }
  void TearDown() override {
    SDL_FreeSurface(dest);
    TempDirTest::TearDown();
  }
  // The columns where a glyph's body was drawn: each glyph's pen position.
  std::vector<int> bodyColumns() {
    std::vector<int> xs;
    for (int x = 0; x < dest->w; ++x)
      if (getPixel(dest, x, 1) == white()) xs.push_back(x);
    return xs;
  }
  Uint32 white() { return SDL_MapRGB(dest->format, 255, 255, 255); }
  void clear() { SDL_FillRect(dest, nullptr, 0); }

  SDL_Surface* dest = nullptr;
};

std::string rgbOf(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  readRGB(getPixel(s, x, y), s->format, &r, &g, &b);
  return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

}  // namespace

TEST_F(FontTest, FiveSetsOfOwnSurfacesWithTheBodyRecoloured) {
  Font font;
  loadFont(font);
  const char* bodies[kColourSets] = {"148,150,156", "255,0,0", "0,251,0", "0,121,231", "255,255,255"};
  SDL_Surface* seen[kColourSets] = {};
  for (int set = 0; set < kColourSets; ++set) {
    SCOPED_TRACE(set);
    SDL_Surface* s = font.glyphs[set][42];  // capital Q, read from "uq"
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 7);
    for (int other = 0; other < set; ++other) EXPECT_NE(s, seen[other]);
    seen[set] = s;
    EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(rgbOf(s, 0, 0), bodies[set]);
    EXPECT_EQ(rgbOf(s, 1, 0), rgbOf(font.glyphs[0][42], 1, 0)) << "outline keeps its colour";
    EXPECT_EQ(getPixel(s, 1, 2), SDL_MapRGB(s->format, kNearBody[0], kNearBody[1], kNearBody[2]));
    EXPECT_EQ(getPixel(s, 2, 0), SDL_MapRGB(s->format, 0, 255, 0));
  }
  EXPECT_EQ(font.glyphs[0][28], nullptr);  // "C": only the lower-case "c" file exists
  EXPECT_NE(font.glyphs[4][2], nullptr);  // "c"
  EXPECT_NE(font.glyphs[4][53], nullptr);  // "1"
  EXPECT_NE(font.glyphs[4][63], nullptr);  // "%" from "s2"
  EXPECT_EQ(font.glyphs[4][0], nullptr);  // "a" has no file
}

TEST_F(FontTest, PenAdvancesByGlyphWidthsSpacesAndSkipsNothing) {
  Font font;
  loadFont(font);
  const struct {
    const char* text;
    std::vector<int> pens;
  } cases[] = {
      {"Score:", {10, 15, 19, 22, 24, 30}},
      {"Score:12%", {10, 15, 19, 22, 24, 30, 32, 35, 39}},
      {"c c", {10, 18}},
      {"c#[\xff{c", {10, 14}},
      {"a c", {14}},  // a missing glyph draws nothing and advances nothing
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    clear();
    drawText(font, dest, 10, 0, c.text, White);
    EXPECT_EQ(bodyColumns(), c.pens);
  }
}

TEST_F(FontTest, ColoursAndClipping) {
  Font font;
  loadFont(font);
  // Any other colour draws nothing.
  for (int colour : {7, -1, 5}) {
    clear();
    drawText(font, dest, 0, 0, "Score", colour);
    for (int x = 0; x < dest->w; ++x) EXPECT_EQ(getPixel(dest, x, 1), 0u) << colour;
  }
  clear();
  drawText(font, dest, 0, 0, "c", Blue);
  EXPECT_EQ(rgbOf(dest, 0, 0), "0,121,231");
  EXPECT_EQ(getPixel(dest, 2, 0), 0u) << "green background is see-through";
  // Running past the right edge clips; nothing wraps onto the next rows.
  clear();
  drawText(font, dest, 57, 0, "ccc", White);
  EXPECT_EQ(bodyColumns(), std::vector<int>{57});
  for (int x = 0; x < 3; ++x) EXPECT_EQ(getPixel(dest, x, 4), 0u);
}

TEST_F(FontTest, PenUsesSetZeroWidthAndZeroForANullGlyph) {
  Font font;
  loadFont(font);
  SDL_FreeSurface(font.glyphs[0][2]);
  font.glyphs[0][2] = nullptr;  // "c" still exists in the white set
  clear();
  drawText(font, dest, 10, 0, "cr", White);
  EXPECT_EQ(bodyColumns(), std::vector<int>{10});  // "r" lands on top of "c"
}

class FontMissing : public TempDirTest {};

TEST_F(FontMissing, NoFilesLeaveEveryGlyphNull) {
  Font font;
  loadFont(font);
  for (auto& set : font.glyphs)
    for (SDL_Surface* g : set) EXPECT_EQ(g, nullptr);
  SDL_Surface* dest = SDL_CreateRGBSurface(0, 8, 8, 16, 0, 0, 0, 0);
  drawText(font, dest, 0, 0, "Score: 12", Grey);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(getPixel(dest, x, y), 0u) << x << "," << y;
  SDL_FreeSurface(dest);
}

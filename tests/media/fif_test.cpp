// SPDX-License-Identifier: MIT
// The image file: byte order and header offsets, gzip and plain content, hostile or truncated
// headers, over-long paths, the side file left empty, and the writer's round trip.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "media/fif.h"
#include "media/pixels.h"
#include "support/test_support.h"

namespace {

class FifTest : public TempDirTest {
 protected:
  void writeGzip(const std::string& path, const std::string& bytes) {
    writeFile(path, "");  // creates the folders
    gzFile f = gzopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(f);
  }
  static bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }
  static long sizeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
  }
  static std::string rgb(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b;
    readRGB(getPixel(s, x, y), s->format, &r, &g, &b);
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
  }
};

std::string pixel(unsigned char b, unsigned char g, unsigned char r, unsigned char unused = 0) {
  return std::string{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), static_cast<char>(unused)};
}

}  // namespace

TEST_F(FifTest, TwoByOneReadsBlueGreenRedFromByteFour) {
  // Stored both ways: plain content passes through the gzip reader unchanged.
  for (bool compressed : {true, false}) {
    SCOPED_TRACE(compressed);
    std::string content = "2 1\n" + pixel(255, 0, 0, 77) + pixel(0, 255, 0, 1);
    if (compressed) writeGzip("m.fif", content);
    else writeFile("m.fif", content);
    SDL_Surface* s = nullptr;
    ASSERT_TRUE(loadFifImage("m.fif", &s));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 2);
    EXPECT_EQ(s->h, 1);
    EXPECT_EQ(s->format->BitsPerPixel, 16);
    EXPECT_EQ(rgb(s, 0, 0), "0,0,255");
    EXPECT_EQ(getPixel(s, 1, 0), SDL_MapRGB(s->format, 0, 255, 0));
    EXPECT_TRUE(exists("m.fif.un"));
    EXPECT_EQ(sizeOf("m.fif.un"), 0);
    SDL_FreeSurface(s);
  }
}

TEST_F(FifTest, WideHeaderMovesThePixelBlock) {
  // "10 100\n" is seven bytes; pixel (x, y) is at 7 + 4 * (y * 10 + x).
  std::string content = "10 100\n";
  for (int i = 0; i < 1000; ++i) content += pixel(static_cast<unsigned char>(i % 32 * 8), static_cast<unsigned char>(i / 32 * 4), 200);
  writeGzip("sprites/big.fif", content);
  SDL_Surface* s = nullptr;
  ASSERT_TRUE(loadFifImage("sprites/big.fif", &s));
  ASSERT_EQ(s->w, 10);
  ASSERT_EQ(s->h, 100);
  for (int i : {0, 1, 9, 10, 517, 999}) {
    Uint32 want = SDL_MapRGB(s->format, 200, static_cast<Uint8>(i / 32 * 4), static_cast<Uint8>(i % 32 * 8));
    EXPECT_EQ(getPixel(s, i % 10, i / 10), want) << i;
  }
  SDL_FreeSurface(s);
}

TEST_F(FifTest, HostileHeadersAreRejectedAndTheSideFileEmptied) {
  const char* headers[] = {"",          "5",         "0 5\n",   "5 0\n",  "-1 5\n", "5 -1\n",
                           "abc 5\n",   "5 x\n",     "+5 5\n",  "5 5x\n", "4097 1\n", "1 4097\n",
                           "99999999999999999999999999999999999999 1\n", "4294967297 1\n"};
  SDL_Surface sentinel;
  for (const char* h : headers) {
    SCOPED_TRACE(h);
    writeGzip("bad.fif", std::string(h) + pixel(1, 2, 3) + pixel(1, 2, 3));
    SDL_Surface* s = &sentinel;
    EXPECT_FALSE(loadFifImage("bad.fif", &s));
    EXPECT_EQ(s, &sentinel);
    EXPECT_EQ(sizeOf("bad.fif.un"), 0);
  }
}

TEST_F(FifTest, LargestSideIsAccepted) {
  writeGzip("tall.fif", "1 4096\n" + pixel(0, 0, 255));
  SDL_Surface* s = nullptr;
  ASSERT_TRUE(loadFifImage("tall.fif", &s));
  EXPECT_EQ(s->h, 4096);
  SDL_FreeSurface(s);
}

TEST_F(FifTest, TruncatedPixelBlockLeavesTheRestBlack) {
  // The second pixel is cut after its blue and green bytes; its red byte must read as zero.
  std::string content = "3 2\n" + pixel(255, 255, 255) + pixel(10, 250, 250).substr(0, 2);
  writeGzip("short.fif", content);
  SDL_Surface* s = nullptr;
  ASSERT_TRUE(loadFifImage("short.fif", &s));
  EXPECT_EQ(rgb(s, 0, 0), "255,255,255");
  EXPECT_EQ(getPixel(s, 1, 0), SDL_MapRGB(s->format, 0, 250, 10));
  for (int i = 2; i < 6; ++i) EXPECT_EQ(getPixel(s, i % 3, i / 3), 0u) << i;
  SDL_FreeSurface(s);
}

TEST_F(FifTest, MissingFileOrLeftoverSideFileFails) {
  SDL_Surface* s = nullptr;
  EXPECT_FALSE(loadFifImage("sprites/none.fif", &s));
  EXPECT_FALSE(exists("sprites/none.fif.un"));
  writeFile("gone.fif.un", "");
  EXPECT_FALSE(loadFifImage("gone.fif", &s));
  EXPECT_EQ(s, nullptr);
  // A whole picture left in the side file by an earlier run is not the missing file's picture.
  writeFile("stale.fif.un", "1 1\n" + pixel(9, 9, 9));
  EXPECT_FALSE(loadFifImage("stale.fif", &s));
  EXPECT_EQ(s, nullptr);
}

TEST_F(FifTest, OverlongPathIsRefusedNotCut) {
  // 252 characters fit with ".un"; 253 do not and must not fall back to a shortened name.
  std::string fits = "d/" + std::string(250, 'f');
  std::string tooLong = "d/" + std::string(251, 'f');
  ASSERT_EQ(fits.size(), 252u);
  writeGzip(fits, "1 1\n" + pixel(9, 9, 9));
  writeGzip(tooLong, "1 1\n" + pixel(9, 9, 9));
  SDL_Surface* s = nullptr;
  ASSERT_TRUE(loadFifImage(fits.c_str(), &s));
  SDL_FreeSurface(s);
  s = nullptr;
  unpackFif(tooLong.c_str());
  EXPECT_FALSE(exists(tooLong + ".un"));
  EXPECT_EQ(sizeOf(fits + ".un"), 0) << "a cut name would land on the shorter file's side file";
  EXPECT_FALSE(loadFifImage(tooLong.c_str(), &s));
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(sizeOf(fits + ".un"), 0);
  EXPECT_FALSE(exists(tooLong + ".un"));
}

TEST_F(FifTest, SaveWritesGzipThatLoadsBackToTheSamePixels) {
  // A 16-bit picture survives the round trip value for value; each load is its own surface.
  SDL_Surface* src = SDL_CreateRGBSurface(0, 5, 3, 16, 0, 0, 0, 0);
  for (int i = 0; i < 15; ++i) putPixel(src, i % 5, i / 5, static_cast<Uint32>(i * 4099 + 7));
  ASSERT_TRUE(saveFifImage("round.fif", src));
  std::string raw = readFile("round.fif");
  ASSERT_GE(raw.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(raw[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(raw[1]), 0x8b);
  SDL_Surface* a = nullptr;
  SDL_Surface* b = nullptr;
  ASSERT_TRUE(loadFifImage("round.fif", &a));
  ASSERT_TRUE(loadFifImage("round.fif", &b));
  ASSERT_NE(a, b);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(getPixel(a, i % 5, i / 5), getPixel(src, i % 5, i / 5)) << i;
  putPixel(a, 0, 0, 0xFFFF);
  EXPECT_EQ(getPixel(b, 0, 0), getPixel(src, 0, 0));
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  SDL_FreeSurface(src);
}

TEST_F(FifTest, SaveReadsAnyFormatIntoBlueGreenRedBytes) {
  SDL_Surface* src = SDL_CreateRGBSurface(0, 2, 1, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
  putPixel(src, 0, 0, 0x00112233);
  putPixel(src, 1, 0, 0x0000FF00);
  ASSERT_TRUE(saveFifImage("wide.fif", src));
  unpackFif("wide.fif");
  EXPECT_EQ(readFile("wide.fif.un"), "2 1\n" + pixel(0x33, 0x22, 0x11) + pixel(0, 255, 0));
  EXPECT_FALSE(saveFifImage("no/such/folder/x.fif", src));
  EXPECT_FALSE(saveFifImage("null.fif", nullptr));
  SDL_FreeSurface(src);
}

// The loader writes whole rows through the surface's format; the straightforward form maps and
// stores pixel by pixel. Over every sprite and glyph the game ships, the two must agree bit for bit.
TEST_F(FifTest, RowsMatchThePerPixelFormOverEveryShippedSprite) {
  copyData("sprites");
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("sprites")) {
    if (entry.path().extension() != ".fif") continue;
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    gzFile in = gzopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::string content;
    char chunk[4096];
    int n;
    while ((n = gzread(in, chunk, sizeof chunk)) > 0) content.append(chunk, static_cast<size_t>(n));
    gzclose(in);
    int w = 0, h = 0, start = 0;
    ASSERT_EQ(std::sscanf(content.c_str(), "%d %d%n", &w, &h, &start), 2);
    ASSERT_GE(content.size(), static_cast<size_t>(start + 1) + static_cast<size_t>(w) * h * 4);
    const unsigned char* block = reinterpret_cast<const unsigned char*>(content.data()) + start + 1;

    SDL_Surface* expected = SDL_CreateRGBSurface(0, w, h, 16, 0, 0, 0, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = block + 4 * (y * w + x);
        putPixel(expected, x, y, SDL_MapRGB(expected->format, p[2], p[1], p[0]));
      }
    SDL_Surface* loaded = nullptr;
    ASSERT_TRUE(loadFifImage(path.c_str(), &loaded));
    ASSERT_EQ(loaded->w, w);
    ASSERT_EQ(loaded->h, h);
    bool same = true;
    for (int y = 0; y < h && same; ++y)
      same = std::memcmp(static_cast<Uint8*>(loaded->pixels) + y * loaded->pitch,
                         static_cast<Uint8*>(expected->pixels) + y * expected->pitch, static_cast<size_t>(w) * 2) == 0;
    EXPECT_TRUE(same);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(loaded);
    ++checked;
  }
  // The game loads 123 sprites besides the font's glyphs; a data folder without them tests nothing.
  EXPECT_GT(checked, 123);
}

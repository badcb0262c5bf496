// SPDX-License-Identifier: MIT
// Pixel helpers: reads and writes at every pixel size and at the edges, and the tint and blend
// fast paths checked pixel for pixel against the float formula written out literally here.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/pixels.h"

namespace {

// Zero masks let SDL pick its default layout for the depth. The alpha mask is fixed at 0, so these
// surfaces carry no per-pixel alpha. The caller owns the result and frees it with SDL_FreeSurface.
SDL_Surface* makeSurface(int w, int h, int depth, Uint32 r = 0, Uint32 g = 0, Uint32 b = 0) {
  return SDL_CreateRGBSurface(0, w, h, depth, r, g, b, 0);
}

// The mixing formula exactly as the game defines it: single-precision products and sum,
// truncation toward zero, low 8 bits.
Uint8 literalMix(Uint8 first, Uint8 second, float alpha) {
  // alpha is the weight of second and the remainder goes to first, so the argument order decides
  // which colour fades. With first 10, second 255 and alpha 0.35 the sum is 6.5 + 89.25 = 95.75,
  // which truncates to 95.
  float keep = 1 - alpha;
  float a = first * keep;
  float b = second * alpha;
  float sum = a + b;
  return static_cast<Uint8>(static_cast<int>(sum));
}

// The pixel goes in first and the tint colour second, so alpha is the strength of the tint: 0
// keeps the pixel's channels and 1 gives the colour.
Uint32 literalTint(Uint32 p, SDL_PixelFormat* fmt, Uint32 colour, float alpha) {
  Uint8 cr, cg, cb, pr, pg, pb;
  // The colour is read back from its mapped value because the format has already rounded it. In
  // 565, green 120 is stored as 30 and reads back as 121, and blue 230 is stored as 28 and reads
  // back as 231.
  readRGB(colour, fmt, &cr, &cg, &cb);
  readRGB(p, fmt, &pr, &pg, &pb);
  return SDL_MapRGB(fmt, literalMix(pr, cr, alpha), literalMix(pg, cg, alpha), literalMix(pb, cb, alpha));
}

// Here alpha weighs the destination, the reverse of a tint's sense: 0 copies the sprite and larger
// values let more of the background through. Source and destination are decoded with their own
// formats, and the result is mapped for the destination.
Uint32 literalBlend(Uint32 s, SDL_PixelFormat* sf, Uint32 d, SDL_PixelFormat* df, float alpha) {
  Uint8 sr, sg, sb, dr, dg, db;
  readRGB(s, sf, &sr, &sg, &sb);
  readRGB(d, df, &dr, &dg, &db);
  return SDL_MapRGB(df, literalMix(sr, dr, alpha), literalMix(sg, dg, alpha), literalMix(sb, db, alpha));
}

// A 256 x 256 16-bit surface holding every pixel value once.
SDL_Surface* allValues16(Uint32 r = 0, Uint32 g = 0, Uint32 b = 0) {
  // Value v sits at column v % 256, row v / 256, so 0x1234 is at column 52, row 18. The tests use
  // the same arithmetic to know what a pixel held before it was changed.
  SDL_Surface* s = makeSurface(256, 256, 16, r, g, b);
  for (int v = 0; v < 65536; ++v) putPixel(s, v % 256, v / 256, static_cast<Uint32>(v));
  return s;
}

// value is a raw pixel value in the surface's own format, not an RGB triple, so the same number
// means different colours under different masks.
void fill(SDL_Surface* s, Uint32 value) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) putPixel(s, x, y, value);
}

// Three zero masks stand for the library's default layout at 16 bits, since makeSurface passes
// them straight to SDL.
struct Mask16 {
  const char* name;
  Uint32 r, g, b;
};
// The library's default layout (what every game surface uses) and one other, to keep the
// tables honest about shifts and field widths.
const Mask16 kLayouts[] = {{"default 565", 0, 0, 0}, {"555", 0x7C00, 0x03E0, 0x001F}};

}  // namespace

TEST(Pixels, ReadAndWriteAtEveryPixelSize) {
  const struct {
    int depth;
    Uint32 value;
    Uint32 stored;  // what reads back: only the low bytes of the pixel size
  } cases[] = {{8, 0xAABBCCDD, 0xDD}, {16, 0xAABBCCDD, 0xCCDD}, {24, 0xAABBCCDD, 0xBBCCDD}, {32, 0xAABBCCDD, 0xAABBCCDD}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    SDL_Surface* s = makeSurface(3, 2, c.depth);
    ASSERT_NE(s, nullptr);
    // The snapshot spans pitch * h bytes, so it includes row padding. At 8 bits a row is 3 pixel
    // bytes in a pitch of 4. At 32 bits there is no padding, and column 3 of row 0 would be column
    // 0 of row 1.
    std::vector<Uint8> before(static_cast<Uint8*>(s->pixels), static_cast<Uint8*>(s->pixels) + s->pitch * s->h);
    // Outside the surface nothing is written, not even into the row padding or the next row.
    for (auto xy : {std::make_pair(-1, 0), std::make_pair(3, 0), std::make_pair(0, -1), std::make_pair(0, 2),
                    std::make_pair(3, 1)})
      putPixel(s, xy.first, xy.second, c.value);
    EXPECT_EQ(0, std::memcmp(before.data(), s->pixels, before.size()));
    // This is the last valid pixel. Its left neighbour must stay 0, which would fail if the write
    // were wider than the pixel or began too early.
    putPixel(s, 2, 1, c.value);
    EXPECT_EQ(getPixel(s, 2, 1), c.stored);
    EXPECT_EQ(getPixel(s, 1, 1), 0u);
    EXPECT_EQ(getPixel(s, 0, 2), 0u);
    // With a nonzero pixel in the top right corner, reads at (3, 0) and (2, -1) would return its
    // value if coordinates were clamped to the edge instead of giving 0.
    putPixel(s, 2, 0, c.value);
    EXPECT_EQ(getPixel(s, 3, 0), 0u);
    EXPECT_EQ(getPixel(s, -1, 0), 0u);
    EXPECT_EQ(getPixel(s, 2, -1), 0u);
    SDL_FreeSurface(s);
  }
}

TEST(Pixels, ThreeBytePixelsAreLittleEndianAtTheirOffset) {
  SDL_Surface* s = makeSurface(3, 2, 24);
  putPixel(s, 1, 1, 0x112233);
  // Row 1, column 1: one full pitch down, then one 3-byte pixel across. p[-1] and p[3] are
  // therefore the nearest bytes of the neighbouring pixels, which must stay untouched.
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + s->pitch + 3;
  EXPECT_EQ(p[0], 0x33);
  EXPECT_EQ(p[1], 0x22);
  EXPECT_EQ(p[2], 0x11);
  EXPECT_EQ(p[-1], 0);
  EXPECT_EQ(p[3], 0);
  SDL_FreeSurface(s);
}

// Channels read with their bits repeated, as classic SDL 1.2 reads them; sdl12-compat's own
// SDL_GetRGB rounds down and would give 32 for the 5-bit 4 and 148 for the 6-bit 37.
TEST(Pixels, ChannelsReadWithTheirBitsRepeatedOnEverySdl) {
  struct Case {
    const char* format;
    int depth;
    Uint32 r, g, b;  // masks
    Uint32 pixel;
    int red, green, blue;
  };
  // A 5-bit field v widens to (v << 3) | (v >> 2), so 4 gives 32 + 1 = 33 and 30 gives 240 + 7 =
  // 247. A 6-bit field widens to (v << 2) | (v >> 4), so 37 gives 148 + 2 = 150. Full fields thus
  // reach 255, and 8-bit fields pass through unchanged.
  const Case cases[] = {
      {"565, small fields", 16, 0xF800, 0x07E0, 0x001F, (4u << 11) | (37u << 5) | 1u, 33, 150, 8},
      {"565, full and empty", 16, 0xF800, 0x07E0, 0x001F, 0xF800 | 0x001F, 255, 0, 255},
      {"555", 15, 0x7C00, 0x03E0, 0x001F, (16u << 10) | (17u << 5) | 30u, 132, 140, 247},
      {"888", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x12, 0x34, 0x56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The surface exists just to supply a pixel format; the test value is decoded directly and
    // never stored in it.
    SDL_Surface* s = makeSurface(1, 1, c.depth, c.r, c.g, c.b);
    ASSERT_NE(s, nullptr);
    Uint8 r, g, b;
    readRGB(c.pixel, s->format, &r, &g, &b);
    EXPECT_EQ(r, c.red);
    EXPECT_EQ(g, c.green);
    EXPECT_EQ(b, c.blue);
    SDL_FreeSurface(s);
  }
}

TEST(Pixels, MakeRectTruncatesToSixteenBits) {
  SDL_Rect r = makeRect(70000, -70000, 70000, -1);
  // Positions are signed 16-bit and sizes unsigned: 70000 wraps to 4464, -70000 to -4464, and a
  // height of -1 becomes 65535 rather than staying negative.
  EXPECT_EQ(r.x, 70000 - 65536);
  EXPECT_EQ(r.y, -70000 + 65536);
  EXPECT_EQ(r.w, 70000 - 65536);
  EXPECT_EQ(r.h, 65535);
}

TEST(Pixels, GreenColourKeyIsMappedPureGreenWithoutRunLengthFlag) {
  SDL_Surface* s = makeSurface(2, 2, 16);
  setGreenColourKey(s);
  EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
  EXPECT_FALSE(s->flags & SDL_RLEACCEL);
  EXPECT_EQ(s->format->colorkey, SDL_MapRGB(s->format, 0, 255, 0));
  // A null surface must be accepted; the check is simply that the call returns.
  setGreenColourKey(nullptr);
  SDL_FreeSurface(s);
}

TEST(Pixels, ReplaceColourStaysInsideRectAndSurface) {
  for (int depth : {16, 24}) {
    SCOPED_TRACE(depth);
    SDL_Surface* s = makeSurface(4, 3, depth);
    std::vector<Uint8> padding(static_cast<Uint8*>(s->pixels), static_cast<Uint8*>(s->pixels) + s->pitch * s->h);
    // This pixel lies inside the rect used below but does not hold the colour being replaced, so
    // it must keep its 7.
    putPixel(s, 3, 2, 7);
    // From 0: every zero pixel of the rect inside the surface changes, nothing beyond the edge.
    replaceColourInRect(s, makeRect(1, 1, 10, 10), 0, 5);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        Uint32 want = (x == 3 && y == 2) ? 7 : (x >= 1 && y >= 1) ? 5 : 0;
        EXPECT_EQ(getPixel(s, x, y), want) << x << "," << y;
      }
    const Uint8* raw = static_cast<const Uint8*>(s->pixels);
    int rowBytes = 4 * s->format->BytesPerPixel;
    for (int y = 0; y < 3; ++y)
      for (int i = rowBytes; i < s->pitch; ++i) EXPECT_EQ(raw[y * s->pitch + i], 0) << "padding touched";
    // A start of -5 and a size of 7 cover -5 to 1, leaving columns and rows 0 to 1 on the surface.
    // (0, 0) is still 0 and becomes 9, while (1, 1) became 5 in the first call and no longer
    // matches.
    replaceColourInRect(s, makeRect(-5, -5, 7, 7), 0, 9);
    EXPECT_EQ(getPixel(s, 0, 0), 9u);
    EXPECT_EQ(getPixel(s, 1, 1), 5u);
    SDL_FreeSurface(s);
  }
}

TEST(Pixels, TintMatchesFormulaForEverySixteenBitValue) {
  const float weights[] = {0.8f, 0.0f, 1.0f, 0.35f};
  for (const Mask16& layout : kLayouts) {
    for (float alpha : weights) {
      SCOPED_TRACE(std::string(layout.name) + " alpha " + std::to_string(alpha));
      SDL_Surface* s = allValues16(layout.r, layout.g, layout.b);
      Uint32 colour = SDL_MapRGB(s->format, 0, 120, 230);
      SDL_Rect whole = makeRect(0, 0, 256, 256);
      tintRect(s, whole, colour, alpha);
      int wrong = 0;
      // Stops after five mismatches so that a broken formula does not print thousands of failures
      // for one layout and weight.
      for (int v = 0; v < 65536 && wrong < 5; ++v) {
        Uint32 want = literalTint(static_cast<Uint32>(v), s->format, colour, alpha);
        Uint32 got = getPixel(s, v % 256, v / 256);
        if (got != want) {
          ++wrong;
          ADD_FAILURE() << "pixel " << v << ": got " << got << ", want " << want;
        }
      }
      SDL_FreeSurface(s);
    }
  }
}

TEST(Pixels, FormatsThatShareAChannelKeepTablesOfTheirOwn) {
  // The same red field, green and blue of other widths: each format's tables must be its own.
  const Mask16 twins[] = {{"565", 0xF800, 0x07E0, 0x001F}, {"556", 0xF800, 0x07C0, 0x003F}};
  // The second round returns to the first format after the other has been used, which would expose
  // tables that were overwritten or picked by the red field alone.
  for (int round = 0; round < 2; ++round) {
    for (const Mask16& layout : twins) {
      SCOPED_TRACE(layout.name);
      SDL_Surface* s = allValues16(layout.r, layout.g, layout.b);
      Uint32 colour = SDL_MapRGB(s->format, 0, 120, 230);
      SDL_Rect whole = makeRect(0, 0, 256, 256);
      tintRect(s, whole, colour, 0.8f);
      // A step of 97 samples 676 values spread over the range; the full sweep is done by the
      // formula test above.
      for (int v = 0; v < 65536; v += 97)
        ASSERT_EQ(getPixel(s, v % 256, v / 256), literalTint(static_cast<Uint32>(v), s->format, colour, 0.8f)) << v;
      SDL_FreeSurface(s);
    }
  }
}

TEST(Pixels, TintAtFullWeightFillsOnlyTheRectInsideTheSurface) {
  SDL_Surface* s = makeSurface(5, 4, 16);
  fill(s, 0x1234);
  Uint32 colour = SDL_MapRGB(s->format, 0, 120, 230);
  // Rows run from -3 to 1 and columns from 2 to 11, so after clipping only rows 0 to 1 and columns
  // 2 to 4 may change.
  SDL_Rect r = makeRect(2, -3, 10, 5);
  tintRect(s, r, colour, 1.0f);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(getPixel(s, x, y), (x >= 2 && y < 2) ? colour : 0x1234u) << x << "," << y;
  SDL_FreeSurface(s);
}

// Source colours spread over the channels, pure green (the key) and its 16-bit neighbours.
std::vector<Uint32> sourceSpread() {
  // 0x07E0 is pure green only in the default 565 layout. Under 555 the same bits mean red 1 with
  // full green, so there it must be blended like any other colour.
  std::vector<Uint32> v = {0x0000, 0xFFFF, 0x07E0, 0x07C0, 0x07E1, 0xF800, 0x001F, 0x8410, 0x7BEF};
  for (Uint32 x = 1; x < 65536; x += 2311) v.push_back(x);
  return v;
}

// After blendSprite over 256 x 256 surfaces: every pixel v must be the formula's mix of the source
// and destination values it started as (sourceAt(v), destAt(v)). Reports the first three misses.
template <typename SourceAt, typename DestAt>
void expectBlendedAsFormula(SDL_Surface* src, SDL_Surface* dst, float alpha, SourceAt sourceAt, DestAt destAt) {
  // The key is mapped in the source's format and compared as a raw value, so a green that is one
  // step off is blended. Where the source equals the key, the destination must come through
  // unchanged.
  const Uint32 key = SDL_MapRGB(src->format, 0, 255, 0);
  int wrong = 0;
  for (int v = 0; v < 65536 && wrong < 3; ++v) {
    const Uint32 s = sourceAt(static_cast<Uint32>(v));
    const Uint32 d = destAt(static_cast<Uint32>(v));
    const Uint32 want = s == key ? d : literalBlend(s, src->format, d, dst->format, alpha);
    const Uint32 got = getPixel(dst, v % 256, v / 256);
    if (got != want) {
      ++wrong;
      ADD_FAILURE() << "source " << s << " over " << d << ": got " << got << ", want " << want;
    }
  }
}

TEST(Pixels, BlendMatchesFormulaForEveryDestinationValue) {
  for (const Mask16& layout : kLayouts) {
    for (float alpha : {0.35f, 0.2f}) {
      SCOPED_TRACE(std::string(layout.name) + " alpha " + std::to_string(alpha));
      SDL_Surface* src = makeSurface(256, 256, 16, layout.r, layout.g, layout.b);
      SDL_Surface* dst = allValues16(layout.r, layout.g, layout.b);
      for (Uint32 s : sourceSpread()) {
        fill(src, s);
        // The previous pass blended into dst, so its pixels are reset to their own index before
        // each source colour; otherwise destAt(v) would no longer describe the starting value.
        for (int v = 0; v < 65536; ++v) putPixel(dst, v % 256, v / 256, static_cast<Uint32>(v));
        blendSprite(src, dst, 0, 0, alpha);
        expectBlendedAsFormula(src, dst, alpha, [s](Uint32) { return s; }, [](Uint32 v) { return v; });
      }
      SDL_FreeSurface(src);
      SDL_FreeSurface(dst);
    }
  }
}

TEST(Pixels, BlendMatchesFormulaForEverySourceValue) {
  for (float alpha : {0.35f, 0.2f}) {
    SCOPED_TRACE(alpha);
    // The source is built once for all the destination colours, so the expected values hold only
    // while blendSprite leaves its source unmodified.
    SDL_Surface* src = allValues16();
    SDL_Surface* dst = makeSurface(256, 256, 16);
    // The last value is pure green as a background: the key applies to source pixels, so a green
    // destination is mixed like any other.
    for (Uint32 d : {0x0000u, 0xFFFFu, 0x8410u, 0x3A5Cu, 0x07E0u}) {
      fill(dst, d);
      blendSprite(src, dst, 0, 0, alpha);
      expectBlendedAsFormula(src, dst, alpha, [](Uint32 v) { return v; }, [d](Uint32) { return d; });
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
}

TEST(Pixels, WideFormatsTakeTheGeneralPathWithTheSameFormula) {
  for (int depth : {24, 32}) {
    SCOPED_TRACE(depth);
    // Explicit masks make the hex values below read as red, green, blue at both depths.
    SDL_Surface* src = makeSurface(3, 1, depth, 0xFF0000, 0x00FF00, 0x0000FF);
    SDL_Surface* dst = makeSurface(3, 1, depth, 0xFF0000, 0x00FF00, 0x0000FF);
    const Uint32 srcValues[] = {0x0A0B0C, 0x00FF00, 0xC8FF01};
    const Uint32 dstValues[] = {0xFFFFFF, 0x123456, 0x7F8081};
    for (int x = 0; x < 3; ++x) {
      putPixel(src, x, 0, srcValues[x]);
      putPixel(dst, x, 0, dstValues[x]);
    }
    blendSprite(src, dst, 0, 0, 0.35f);
    // Worked through, 0x0A0B0C over white at 0.35 gives 95.75, 96.4 and 97.05, which truncate to
    // 95, 96 and 97, or 0x5F6061.
    EXPECT_EQ(getPixel(dst, 0, 0), literalBlend(srcValues[0], src->format, dstValues[0], dst->format, 0.35f));
    EXPECT_EQ(getPixel(dst, 1, 0), dstValues[1]) << "pure green is never drawn";
    EXPECT_EQ(getPixel(dst, 2, 0), literalBlend(srcValues[2], src->format, dstValues[2], dst->format, 0.35f));

    Uint32 colour = SDL_MapRGB(dst->format, 0, 120, 230);
    // The tint runs on the pixels the blend has just produced, so they are saved first as the
    // input for the expected values.
    std::vector<Uint32> before = {getPixel(dst, 0, 0), getPixel(dst, 1, 0), getPixel(dst, 2, 0)};
    SDL_Rect r = makeRect(0, 0, 3, 1);
    tintRect(dst, r, colour, 0.8f);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(getPixel(dst, x, 0), literalTint(before[x], dst->format, colour, 0.8f));
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
}

TEST(Pixels, RowWriterMapsEveryChannelValueAsMapRgbDoes) {
  struct Case {
    int depth;
    Uint32 r, g, b, a;
  };
  // The third layout has an alpha field, which SDL_MapRGB fills as opaque, so the row writer must
  // fill it too. The 8-bit case uses a palette, where SDL_MapRGB looks for the nearest entry
  // instead of packing bits.
  const Case cases[] = {{16, 0, 0, 0, 0},           {16, 0x7C00, 0x03E0, 0x001F, 0},
                        {16, 0x0F00, 0x00F0, 0x000F, 0xF000}, {24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
                        {32, 0xFF0000, 0x00FF00, 0x0000FF, 0}, {8, 0, 0, 0, 0}};
  // Every value of each channel once, the channels in different orders.
  std::vector<Uint8> bgrx(4 * 256);
  // Since 7 is odd, i * 7 modulo 256 takes each byte value once, in a scattered order: 37 gives
  // 259, stored as 3. The fourth byte is nonzero so that a writer letting it leak into the pixel
  // would be caught.
  for (int i = 0; i < 256; ++i) {
    bgrx[4 * i] = static_cast<Uint8>(i);
    bgrx[4 * i + 1] = static_cast<Uint8>(255 - i);
    bgrx[4 * i + 2] = static_cast<Uint8>(i * 7);
    bgrx[4 * i + 3] = 0x5A;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth << " bits, masks " << c.r << " " << c.g << " " << c.b << " " << c.a);
    SDL_Surface* rows = SDL_CreateRGBSurface(0, 256, 3, c.depth, c.r, c.g, c.b, c.a);
    SDL_Surface* pixels = SDL_CreateRGBSurface(0, 256, 3, c.depth, c.r, c.g, c.b, c.a);
    ASSERT_NE(rows, nullptr);
    putRowBgrx(rows, 0, bgrx.data(), 256);
    putRowBgrx(rows, 1, bgrx.data(), 100);  // the rest of the row stays as it was
    putRowBgrx(rows, 3, bgrx.data(), 256);  // below the surface: nothing
    for (int x = 0; x < 256; ++x) {
      const Uint8* p = &bgrx[4 * x];
      putPixel(pixels, x, 0, SDL_MapRGB(pixels->format, p[2], p[1], p[0]));
      if (x < 100) putPixel(pixels, x, 1, SDL_MapRGB(pixels->format, p[2], p[1], p[0]));
    }
    // Row 2 was written on neither surface, so comparing it also shows that the call for row 3 did
    // not spill upwards.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 256; ++x) ASSERT_EQ(getPixel(rows, x, y), getPixel(pixels, x, y)) << x << ", " << y;
    SDL_FreeSurface(rows);
    SDL_FreeSurface(pixels);
  }
}

TEST(Pixels, BlendAtZeroCopiesSpriteAndClipsAtTheEdges) {
  SDL_Surface* src = makeSurface(3, 3, 16);
  SDL_Surface* dst = makeSurface(4, 4, 16);
  const Uint32 green = SDL_MapRGB(src->format, 0, 255, 0);
  // Distinct values show which source pixel landed where; the bottom right one is the key colour
  // and must not be drawn.
  for (int v = 0; v < 9; ++v) putPixel(src, v % 3, v / 3, v == 8 ? green : 0x1000u + static_cast<Uint32>(v));
  fill(dst, 0x0841);
  // Top-left corner hangs off the surface: only source pixels (1..2, 1..2) land, at (0..1, 0..1).
  blendSprite(src, dst, -1, -1, 0.0f);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      Uint32 want = 0x0841;
      // With an offset of -1, destination (x, y) receives source (x + 1, y + 1). Destination (1,
      // 1) would receive the green source pixel (2, 2), so it keeps the background. At alpha 0 the
      // sprite has full weight and its values arrive exactly.
      if (x < 2 && y < 2 && !(x == 1 && y == 1)) want = getPixel(src, x + 1, y + 1);
      EXPECT_EQ(getPixel(dst, x, y), want) << x << "," << y;
    }
  blendSprite(src, dst, 3, 3, 0.0f);
  EXPECT_EQ(getPixel(dst, 3, 3), getPixel(src, 0, 0));
  // Wholly outside: nothing changes.
  std::vector<Uint32> before;
  for (int v = 0; v < 16; ++v) before.push_back(getPixel(dst, v % 4, v / 4));
  // Both positions miss by the smallest amount: column 4 is the first past the right edge, and a
  // 3-row sprite at -3 ends just above row 0.
  blendSprite(src, dst, 4, 0, 0.0f);
  blendSprite(src, dst, 0, -3, 0.0f);
  for (int v = 0; v < 16; ++v) EXPECT_EQ(getPixel(dst, v % 4, v / 4), before[size_t(v)]) << v % 4 << "," << v / 4;
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

TEST(Pixels, DrawImageCopiesAsTheLibraryBlitDoesAtEveryEdge) {
  struct Place {
    int x, y;
  };
  // The places cover a full fit, overhang at opposite corners and complete misses. The last x does
  // not fit in 16 bits: makeRect turns 65538 into 2 for the library's blit, so drawImage must wrap
  // the same way.
  const Place places[] = {{0, 0}, {3, 2}, {-2, -1}, {5, 4}, {-9, 0}, {9, 9}, {65536 + 2, 1}};
  for (int depth : {16, 32}) {
    for (bool keyed : {false, true}) {
      for (bool clipped : {false, true}) {
        SDL_Surface* image = makeSurface(4, 3, depth);
        for (int v = 0; v < 12; ++v) putPixel(image, v % 4, v / 4, 0x1111u * static_cast<Uint32>(v + 1));
        // This green pixel is copied when the image has no colour key and skipped when it has one,
        // so the two keyed passes expect different results.
        putPixel(image, 1, 1, SDL_MapRGB(image->format, 0, 255, 0));
        if (keyed) setGreenColourKey(image);
        SDL_Surface* ours = makeSurface(7, 6, depth);
        SDL_Surface* library = makeSurface(7, 6, depth);
        // The clip covers columns 1 to 4 and rows 1 to 3, smaller than the surface on all sides,
        // so clipping to the surface edges alone would not match.
        SDL_Rect clip = makeRect(1, 1, 4, 3);
        if (clipped) {
          SDL_SetClipRect(ours, &clip);
          SDL_SetClipRect(library, &clip);
        }
        for (const Place& at : places) {
          SCOPED_TRACE(testing::Message() << depth << " bits, keyed " << keyed << ", clipped " << clipped << " at "
                                          << at.x << "," << at.y);
          // Both surfaces are refilled for each place so that pixels from an earlier draw cannot
          // hide a missing or extra one.
          fill(ours, 0x0F0F);
          fill(library, 0x0F0F);
          drawImage(image, ours, at.x, at.y);
          // The rect is rebuilt for each blit because SDL writes the clipped rectangle back into
          // it.
          SDL_Rect to = makeRect(at.x, at.y, image->w, image->h);
          SDL_UpperBlit(image, nullptr, library, &to);
          for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 7; ++x) ASSERT_EQ(getPixel(ours, x, y), getPixel(library, x, y)) << x << "," << y;
        }
        SDL_FreeSurface(image);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(library);
      }
    }
  }
}

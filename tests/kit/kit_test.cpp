// SPDX-License-Identifier: MIT
// The content kit: image conversion and its errors, the pixel-art compiler, and the default data
// folder it generates (complete, loadable by the game, readable font).
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "media/fif.h"
#include "media/pixels.h"
#include "kit/kit_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kAssets = MORVANE_ASSETS;

// PNG numbers are big-endian, so both loops send the top byte first. The length counts the data
// alone, while the checksum covers the type and the data: IEND with no data has length 0 and a CRC
// over its four letters. The type must have at least four characters.
void chunk(std::string& png, const char* type, const std::string& data) {
  uint32_t len = uint32_t(data.size());
  for (int s = 24; s >= 0; s -= 8) png += char((len >> s) & 255);
  std::string body = std::string(type, 4) + data;
  png += body;
  uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
  for (int s = 24; s >= 0; s -= 8) png += char((crc >> s) & 255);
}

// A minimal 8-bit RGB PNG of the given pixels (0xRRGGBB), unfiltered rows.
std::string makePng(int w, int h, const std::vector<uint32_t>& px) {
  // Each row takes 1 + 3 * w bytes before compression, so a 3 x 2 picture gives 20. The caller
  // must pass at least w * h pixels.
  std::string raw;
  for (int y = 0; y < h; ++y) {
    // PNG puts a filter number before every row; 0 means the bytes follow as they are.
    raw += char(0);
    for (int x = 0; x < w; ++x) {
      uint32_t c = px[size_t(y) * w + x];
      raw += char(c >> 16);
      raw += char(c >> 8);
      raw += char(c);
    }
  }
  // compressBound gives the worst-case size, so compress cannot run out of room. zlen goes in as
  // the capacity and comes back as the bytes used, which is why IDAT takes only zlen of them.
  std::vector<Bytef> z(compressBound(uLong(raw.size())));
  uLongf zlen = uLongf(z.size());
  compress(z.data(), &zlen, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  for (uint32_t v : {uint32_t(w), uint32_t(h)})
    for (int s = 24; s >= 0; s -= 8) ihdr += char((v >> s) & 255);
  // Eight bits per channel, colour type 2 (RGB), then the standard compression and filter methods
  // and no interlacing. The length 5 is needed because the zero bytes would otherwise end the
  // string after two characters.
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", std::string(reinterpret_cast<char*>(z.data()), zlen));
  chunk(png, "IEND", "");
  return png;
}

// The inflated content of a gzip file.
std::string inflateFile(const std::string& path) {
  std::string out;
  gzFile in = gzopen(path.c_str(), "rb");
  // A file that cannot be opened reads as empty, so the caller's comparison fails instead of the
  // test crashing.
  if (!in) return out;
  char buf[4096];
  int n;
  while ((n = gzread(in, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
  gzclose(in);
  return out;
}

// The bytes are compressed as given, with no check of the header, so tests can build images whose
// size line is wrong while the gzip layer around it is sound.
void writeGz(const std::string& path, const std::string& bytes) {
  gzFile out = gzopen(path.c_str(), "wb");
  gzwrite(out, bytes.data(), unsigned(bytes.size()));
  gzclose(out);
}

// True when the pixel at (x, y) is colour c (0xRRGGBB) as the surface's format stores it.
bool pixelIs(SDL_Surface* s, int x, int y, uint32_t c) {
  return getPixel(s, x, y) == SDL_MapRGB(s->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c));
}

}  // namespace

using KitImageTest = TempDirTest;

TEST_F(KitImageTest, PngToFifToPngKeepsColours) {
  // The file keeps all eight bits, so even colours a 5-6-5 screen cannot show come back unchanged.
  const std::vector<uint32_t> px = {0x00FF00, 0xF8FCF8, 0x000000, 0x6868F0, 0x123457, 0xFFFFFF};
  writeFile("in.png", makePng(3, 2, px));
  ASSERT_EQ(kit("image encode in.png a.fif").status, 0);
  std::string expected = "3 2\n";
  // Pixels are stored blue, green, red and a zero byte: 0x123457 becomes 57 34 12 00. The braces
  // build the string from four characters, so the zero is kept.
  for (uint32_t c : px) expected += std::string{char(c), char(c >> 8), char(c >> 16), char(0)};
  EXPECT_EQ(inflateFile("a.fif"), expected);

  SDL_Surface* s = nullptr;
  ASSERT_TRUE(loadFifImage("a.fif", &s));
  ASSERT_EQ(s->w, 3);
  ASSERT_EQ(s->h, 2);
  // Pixels run row by row: index 4 is (1, 1), the 0x123457 one.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(pixelIs(s, i % 3, i / 3, px[i])) << "pixel " << i;
  SDL_FreeSurface(s);

  KitRun info = kit("image info a.fif");
  EXPECT_EQ(info.status, 0);
  // Only the first of the six colours is pure green, the see-through colour, hence the count of 1.
  EXPECT_NE(info.output.find("3 x 2, 1 see-through"), std::string::npos) << info.output;

  // The way back is judged by the inflated pixels of a second encoding, since the PNG bytes
  // themselves may differ with the compressor and still mean the same picture.
  ASSERT_EQ(kit("image decode a.fif out.png").status, 0);
  ASSERT_EQ(kit("image encode out.png b.fif").status, 0);
  EXPECT_EQ(inflateFile("b.fif"), expected);
}

// in.png and a.fif are good inputs kept in memory as well. They are compared again after every
// case, so a command that reports the right error but has already written over its input still
// fails.
TEST_F(KitImageTest, RefusesWhatTheGameCannotUse) {
  const std::string png = makePng(2, 2, std::vector<uint32_t>(4, 0x123456));
  writeFile("in.png", png);
  ASSERT_EQ(kit("image encode in.png a.fif").status, 0);
  const std::string fif = readFile("a.fif");
  writeFile("junk.png", "this is not a picture");
  // Forty bytes hold the signature (8), the whole IHDR chunk (25) and 7 bytes of IDAT, so the file
  // starts as a proper PNG and breaks off before any pixel data.
  writeFile("cut.png", makePng(4, 4, std::vector<uint32_t>(16, 0x123456)).substr(0, 40));
  writeGz("words.fif", "wide tall\n");
  // Twenty bytes would be enough for five pixels, so it is the zero width that must be refused and
  // not a lack of data.
  writeGz("zero.fif", std::string("0 5\n") + std::string(20, 'x'));
  writeGz("huge.fif", "99999 2\n");
  // Zero bytes on disk, without even a gzip header, unlike the files made by writeGz.
  writeFile("empty.fif", "");
  // In this table status 2 goes with a usage message and 1 with the other refusals. The text in
  // says may stand anywhere in the output. The ./in.png case spells the input's path differently,
  // so comparing the two arguments as text would not catch it.
  struct Case {
    std::string args;
    int status;
    std::string says;
  } cases[] = {
      {"image encode missing.png out.fif", 1, "missing.png"},
      {"image encode junk.png out.fif", 1, "not a readable PNG"},
      {"image encode cut.png out.fif", 1, "cut.png"},
      {"image decode missing.fif out.png", 1, "cannot open"},
      {"image info words.fif", 1, "not an image the game loads"},
      {"image info zero.fif", 1, "not an image the game loads"},
      {"image decode huge.fif out.png", 1, "not an image the game loads"},
      {"image info empty.fif", 1, "not an image the game loads"},
      {"image encode only-one.png", 2, "usage"},
      {"image encode in.png ./in.png", 1, "morvane-kit: ./in.png: the output must not be the input\n"},
      {"image decode a.fif a.fif", 1, "morvane-kit: a.fif: the output must not be the input\n"},
      {"image info", 2, "usage"},
      {"image resize a.fif", 1, "unknown image command \"resize\""},
      {"image decode zero.fif out.png --scale 2x", 1, "--scale"},
      {"image decode zero.fif out.png --scale 9", 1, "--scale"},
      {"data", 2, "usage"},
      {"data no-such-assets out", 1, "no-such-assets: no such assets folder"},
      {"sheet no-such-data out.png", 1, "no-such-data"},
      {"paint everything", 1, "unknown command"},
      {"", 2, "usage"},
  };
  for (const Case& c : cases) {
    KitRun run = kit(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    EXPECT_EQ(readFile("in.png"), png) << c.args;
    EXPECT_EQ(readFile("a.fif"), fif) << c.args;
    // Every mistake is one line; only the bare command prints the whole overview.
    if (!c.args.empty()) {
      EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.args << "\n" << run.output;
    }
  }
  // Checked once after all the cases: none of the refused commands may leave an output behind, not
  // even a partial one.
  EXPECT_FALSE(fs::exists("out.fif"));
  EXPECT_FALSE(fs::exists("out.png"));
  EXPECT_FALSE(fs::exists("out")) << "a missing assets folder must not leave a half-made data folder";
  EXPECT_FALSE(fs::exists("words.fif.un"));
}

TEST_F(KitImageTest, ReadsEveryHeaderTheGameReads) {
  // Leading zeros are digits like any other to the game's loader.
  writeGz("zeros.fif", "0002 001\n" + std::string(8, '\x40'));
  KitRun info = kit("image info zeros.fif");
  EXPECT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("2 x 1"), std::string::npos) << info.output;
}

// Help that was asked for is a success with status 0, whereas the same kind of usage text after a
// missing argument comes with status 2.
TEST_F(KitImageTest, EveryCommandExplainsItself) {
  for (const char* args : {"--help", "image --help", "data --help", "sheet --help"}) {
    KitRun run = kit(args);
    EXPECT_EQ(run.status, 0) << args;
    EXPECT_NE(run.output.find("usage"), std::string::npos) << args;
  }
}

// Icons at any size: the largest whole enlargement, centred on a see-through square (read back
// flat, see-through is black), as a PNG or as an icon file holding that PNG; sizes it cannot make are refused.
TEST_F(KitImageTest, IconsTakeTheLargestWholeEnlargementCentred) {
  // The dot is pure green, so it marks the see-through cells: the middle row and the middle
  // column.
  writeFile("art.txt", "r 255 0 0\nb 0 0 248\n. 0 255 0\n---\nr.b\n...\nb.r\n");
  for (const char* out : {"icon.png", "icon.ico"}) {
    ASSERT_EQ(kit(std::string("icon art.txt 8 ") + out).status, 0) << out;
    std::string png = readFile(out);
    if (std::string(out) == "icon.ico") {
      const std::string bytes = png;
      // An icon file opens with a 6-byte header and one 16-byte entry. Stopping here on a shorter
      // file keeps the indexing and the substr below within bounds.
      ASSERT_GT(bytes.size(), 22u);
      // One 8 x 8, 32-bit image, stored as the PNG that follows the 22-byte directory.
      EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\1\0\1\0\x08\x08", 8));
      // The image's size is little-endian from byte 14 and must cover everything after the
      // directory. The three lowest bytes are combined, enough for sizes below 16 MB.
      EXPECT_EQ(uint8_t(bytes[14]) | uint8_t(bytes[15]) << 8 | uint8_t(bytes[16]) << 16, int(bytes.size() - 22));
      EXPECT_EQ(uint8_t(bytes[18]), 22);
      png = bytes.substr(22);
      writeFile("inside.png", png);
      // From here on the PNG taken out of the icon stands in for the output, so both formats go
      // through the same pixel checks.
      out = "inside.png";
    }
    ASSERT_EQ(kit(std::string("image encode ") + out + " icon.fif").status, 0) << out;
    SDL_Surface* s = nullptr;
    ASSERT_TRUE(loadFifImage("icon.fif", &s)) << out;
    ASSERT_EQ(s->w, 8);
    // 3 x 3 art at twice its size leaves a one-pixel margin all round.
    const std::vector<std::vector<uint32_t>> expected = {
        {1, 1, 0xFF0000}, {2, 2, 0xFF0000}, {5, 1, 0x0000F8}, {6, 6, 0xFF0000}, {1, 6, 0x0000F8},
        {0, 0, 0x000000}, {7, 7, 0x000000}, {7, 3, 0x000000}, {3, 3, 0x000000}};
    // Art cell (c, r) covers two pixels each way from (1 + 2c, 1 + 2r): the first red cell fills
    // (1, 1) to (2, 2), the blue one in the top row starts at (5, 1), and (3, 3) lies in the
    // see-through centre.
    for (const std::vector<uint32_t>& p : expected)
      EXPECT_TRUE(pixelIs(s, int(p[0]), int(p[1]), p[2])) << out << " pixel " << p[0] << ", " << p[1];
    SDL_FreeSurface(s);
  }
  // A maskable icon keeps the art within the middle circle of 80 % of the side (3 x 3 art of an
  // 8 x 8 icon stays at its size) and is opaque: the margin and the see-through pixels take the colour.
  ASSERT_EQ(kit("icon art.txt 8 mask.png --maskable 14161c").status, 0);
  ASSERT_EQ(kit("image encode mask.png mask.fif").status, 0);
  SDL_Surface* mask = nullptr;
  ASSERT_TRUE(loadFifImage("mask.fif", &mask));
  const std::vector<std::vector<uint32_t>> masked = {
      {2, 2, 0xFF0000}, {4, 2, 0x0000F8}, {3, 3, 0x14161C}, {3, 2, 0x14161C}, {0, 0, 0x14161C}, {7, 7, 0x14161C},
      {5, 5, 0x14161C}};
  for (const std::vector<uint32_t>& p : masked)
    EXPECT_TRUE(pixelIs(mask, int(p[0]), int(p[1]), p[2])) << "maskable pixel " << p[0] << ", " << p[1];
  SDL_FreeSurface(mask);
  const std::string art = readFile("art.txt");
  // Refused in turn: a side smaller than the art, an icon file above the format's 256 pixels, a
  // zero side, an output that is the input, a side of 3 whose circle of 2.4 cannot hold the art, a
  // maskable icon file, and a colour with a letter that is no hex digit.
  for (const char* args : {"icon art.txt 2 small.png", "icon art.txt 300 big.ico", "icon art.txt 0 none.png",
                           "icon art.txt 8 ./art.txt", "icon art.txt 3 tight.png --maskable 14161c",
                           "icon art.txt 8 mask.ico --maskable 14161c", "icon art.txt 8 mask.png --maskable 14161g"}) {
    KitRun run = kit(args);
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
  // The ./art.txt case must be refused before anything is written to it.
  EXPECT_EQ(readFile("art.txt"), art);
}

TEST_F(KitImageTest, SheetReadsTheNamedDataFolderOrTheWorkingDirectory) {
  copyData("sprites");
  for (const char* args : {"sheet . named.png", "sheet here.png"}) {
    KitRun run = kit(args);
    EXPECT_EQ(run.status, 0) << args << "\n" << run.output;
  }
  // Equality alone would also hold for two equally blank sheets, so a minimum size is asked for
  // first.
  EXPECT_GT(fs::file_size("named.png"), 10000u);
  EXPECT_EQ(readFile("named.png"), readFile("here.png"));
}

using KitDataTest = TempDirTest;

TEST_F(KitDataTest, CompilesPixelArtExactly) {
  fs::create_directories("assets");
  // The target has to be absolute, because a relative one would be looked up from the folder
  // holding the link.
  fs::create_directory_symlink(fs::canonical(kAssets) / "sounds", "assets/sounds");
  fs::copy(fs::canonical(kAssets) / "font", "assets/font", fs::copy_options::recursive);
  // The comment line between the rows must not count as a row: the picture is 3 x 2.
  writeFile("assets/sprites/hats/sc1.txt",
            "# a test hat\n"
            "a 255 0 0\n"
            "b 0 0 248\n"
            ". 0 255 0\n"
            "---\n"
            "ab.\n"
            "# comments may sit between rows\n"
            "..a\n");
  KitRun run = kit("data assets out");
  SDL_Surface* s = nullptr;
  ASSERT_TRUE(loadFifImage("out/sprites/hats/sc1.fif", &s)) << run.output;
  ASSERT_EQ(s->w, 3);
  ASSERT_EQ(s->h, 2);
  EXPECT_TRUE(pixelIs(s, 0, 0, 0xFF0000));
  EXPECT_TRUE(pixelIs(s, 1, 0, 0x0000F8));
  // In a sprite the see-through cell keeps its green from the palette, unlike in the icons, where
  // it reads back as black.
  EXPECT_TRUE(pixelIs(s, 2, 0, 0x00FF00));
  EXPECT_TRUE(pixelIs(s, 2, 1, 0xFF0000));
  SDL_FreeSurface(s);
  // Sprites with no source become placeholders and are named in a warning.
  EXPECT_NE(run.output.find("placeholder"), std::string::npos);
  EXPECT_NE(run.output.find("hats/sc2"), std::string::npos);
  EXPECT_EQ(run.output.find("hats/sc1"), std::string::npos);
  EXPECT_TRUE(fs::exists("out/sprites/man/pu.fif"));
  EXPECT_TRUE(fs::exists("out/sprites/font/uq.fif"));
  // This assets folder has neither maps nor a pack list, yet the data folder must come out with
  // both.
  EXPECT_TRUE(fs::is_directory("out/maps"));
  EXPECT_TRUE(fs::exists("out/levelpacks.txt"));
}

TEST_F(KitDataTest, RejectsMalformedPixelArt) {
  // Each source breaks one rule of the format. Every case overwrites the same box1.txt, and the
  // error must name that file as well as the fault.
  struct Case {
    const char* source;
    const char* says;
  } cases[] = {
      {"a 1 2 3\nab\n", "\"---\""},
      {"a 1 2 3\n---\nab\n", "'b' is not in the palette"},
      {"a 1 2 300\n---\na\n", "values 0..255"},
      {"a 1 2 3\na 4 5 6\n---\na\n", "defined twice"},
      {"a 1 2 3\n---\naa\na\n", "wide"},
      {"a 1 2 3\n---\n", "no rows"},
      {"a 1 2 3\n---\na\n\na\n", "blank line"},
  };
  fs::create_directories("assets");
  fs::create_directory_symlink(fs::canonical(kAssets) / "sounds", "assets/sounds");
  for (const Case& c : cases) {
    writeFile("assets/sprites/box1.txt", c.source);
    KitRun run = kit("data assets out");
    EXPECT_EQ(run.status, 1) << c.source;
    EXPECT_NE(run.output.find("box1.txt:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.source << "\n" << run.output;
  }
}

// Fails, naming them, while any sprite of the game still lacks its art source.
TEST_F(KitDataTest, DefaultArtIsComplete) {
  KitRun run = kit("data " + kAssets + " out");
  EXPECT_EQ(run.status, 0) << run.output;
  std::string missing;
  size_t at = 0;
  // Collects each warning up to the end of its line. If the last one has no newline, end is npos,
  // substr takes the rest and the next find ends the loop.
  while ((at = run.output.find("warning:", at)) != std::string::npos) {
    size_t end = run.output.find('\n', at);
    missing += run.output.substr(at, end - at) + "\n";
    at = end;
  }
  // Comparing with the empty string makes a failure print every warning at once.
  EXPECT_EQ(missing, "");
}

using DefaultDataTest = GameTest;

TEST_F(DefaultDataTest, GameFindsEverySpriteAndGlyph) {
  std::string missing;
  for (const ImageEntry& e : g().images.entries())
    if (!e.surface) missing += e.key + " ";
  // The exact count catches an entry that vanished from the list, which the search for missing
  // surfaces could not notice. It has to change whenever a sprite is added or removed.
  EXPECT_EQ(g().images.entries().size(), 123u);
  EXPECT_EQ(missing, "");
  for (int set = 0; set < kColourSets; ++set)
    for (int slot = 0; slot < kGlyphCount; ++slot) {
      SDL_Surface* glyph = g().font.glyphs[set][slot];
      ASSERT_NE(glyph, nullptr) << "set " << set << " slot " << slot;
      // Glyphs sit on text rows 13 pixels apart.
      EXPECT_LE(glyph->h, 13) << "slot " << slot;
    }
}

TEST_F(DefaultDataTest, FontBodyTakesTheTextColour) {
  // Every glyph's body must fall inside the grey range the game recolours, or text never changes colour.
  for (int slot = 0; slot < kGlyphCount; ++slot) {
    SDL_Surface* glyph = g().font.glyphs[Red][slot];
    ASSERT_NE(glyph, nullptr);
    // One pixel of the full text red is enough, and both loops stop at the first one found.
    bool red = false;
    for (int y = 0; y < glyph->h && !red; ++y)
      for (int x = 0; x < glyph->w && !red; ++x) red = pixelIs(glyph, x, y, 0xFA0000);
    EXPECT_TRUE(red) << "slot " << slot;
  }
}

TEST_F(DefaultDataTest, PicturesWithoutColourKeyHaveNoGreen) {
  for (const char* name : {"sprites/grid.fif", "sprites/levelpacks.fif", "sprites/molegrid.fif", "sprites/sban.fif",
                           "sprites/box2.fif", "sprites/box1.fif", "sprites/highscores.fif", "sprites/menu.fif",
                           "sprites/c1.fif", "sprites/c2.fif", "sprites/c3.fif", "sprites/c4.fif"}) {
    SDL_Surface* s = g().images.find(name);
    ASSERT_NE(s, nullptr) << name;
    // Mapped through each surface's own format, so the comparison holds whatever pixel layout the
    // picture was loaded into.
    Uint32 green = SDL_MapRGB(s->format, 0, 255, 0);
    int count = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) count += getPixel(s, x, y) == green;
    EXPECT_EQ(count, 0) << name;
  }
}

TEST_F(DefaultDataTest, PicturesFitWhereTheGameDrawsThem) {
  // x and y are the top left corner on a 320 x 240 screen. A picture at (75, 90) may therefore be
  // at most 245 x 150.
  struct Fit {
    const char* name;
    int x, y;
  } fits[] = {{"sprites/sban.fif", 0, 0},        {"sprites/menu.fif", 40, 40},     {"sprites/c1.fif", 40, 40},
              {"sprites/highscores.fif", 40, 40}, {"sprites/levelpacks.fif", 60, 10}, {"sprites/getready.fif", 45, 100},
              {"sprites/go.fif", 75, 90},         {"sprites/fail.fif", 95, 100}};
  for (const Fit& f : fits) {
    SDL_Surface* s = g().images.find(f.name);
    ASSERT_NE(s, nullptr) << f.name;
    EXPECT_LE(f.x + s->w, 320) << f.name;
    EXPECT_LE(f.y + s->h, 240) << f.name;
  }
  // The grid must match the screen exactly; merely fitting, as for the pictures above, is not
  // enough.
  ASSERT_NE(g().gridImage, nullptr);
  EXPECT_EQ(g().gridImage->w, 320);
  EXPECT_EQ(g().gridImage->h, 240);
}

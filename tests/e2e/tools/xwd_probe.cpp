// SPDX-License-Identifier: MIT
// xwd_probe: reads the screenshots the end-to-end scripts take with xwd (ZPixmap, 16/24/32 bits
// per pixel, either byte order) and answers questions about their pixels, or saves them as PNG.
// A test tool only; the game never links it.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds the decoded picture that the tool works on: readXwd fills it once, turning the file's own
// pixel layout into plain RGB bytes, and each command in main then only reads it. Because the
// conversion is finished there, the commands can compare images from screens of different depth or
// byte order byte by byte. The at method does no range check, so callers must stay inside width
// and height, which the region commands ensure through regionArgs.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes per pixel, rows top to bottom

  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Scales a masked channel value to 0..255.
uint8_t channel(uint32_t pixel, uint32_t mask) {
  // A channel without mask bits yields 0; without this return the search for the lowest set bit
  // would never end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  // The mask's bits must be contiguous, since max is taken as the channel's largest value. With
  // mask 0xF800 the shift is 11 and max is 31.
  uint32_t max = mask >> shift;
  uint32_t v = (pixel & mask) >> shift;
  // Adding max / 2 rounds to the nearest value instead of down: for max 31, v = 16 gives (4080 +
  // 15) / 31 = 132, and v = 31 gives 255. An 8-bit channel comes out unchanged.
  return static_cast<uint8_t>((v * 255u + max / 2) / max);
}

// Loads the whole file, checks the header, then converts row by row. It returns false after
// printing the reason, and out is written only once the checks have passed.
bool readXwd(const char* path, Image& out) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::fprintf(stderr, "xwd_probe: cannot open %s\n", path);
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  // The 25 header words read below take 100 bytes, so a shorter file cannot be indexed.
  if (bytes.size() < 100) {
    std::fprintf(stderr, "xwd_probe: %s is too short for an xwd file\n", path);
    return false;
  }
  uint32_t h[25];
  // Header words are read most significant byte first whatever byteOrder says; that field applies
  // to the pixel data alone.
  for (int i = 0; i < 25; ++i) h[i] = bigEndian32(&bytes[i * 4]);
  const uint32_t headerSize = h[0], version = h[1], format = h[2], width = h[4], height = h[5];
  const uint32_t byteOrder = h[7], bitsPerPixel = h[11], bytesPerLine = h[12];
  const uint32_t redMask = h[14], greenMask = h[15], blueMask = h[16], colourCount = h[19];
  if (version != 7 || format != 2 || (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
    std::fprintf(stderr, "xwd_probe: %s: only version 7 ZPixmap files of 16, 24 or 32 bits are read\n", path);
    return false;
  }
  // Pixels follow the header and a colour table of 12 bytes per entry, which is skipped, not read.
  // A header of 107 bytes with 256 colours puts them at 107 + 3072 = 3179.
  const size_t dataStart = size_t(headerSize) + size_t(colourCount) * 12;
  // A row shorter than its pixels would have the reads below run past the end of the file.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || bytesPerLine < width * (bitsPerPixel / 8) ||
      bytes.size() < dataStart + size_t(bytesPerLine) * height) {
    std::fprintf(stderr, "xwd_probe: %s is truncated\n", path);
    return false;
  }
  // Both sizes are at most 16384 here, so they fit an int.
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgb.assign(size_t(width) * height * 3, 0);
  const uint32_t bytesPerPixel = bitsPerPixel / 8;
  for (uint32_t y = 0; y < height; ++y) {
    // Rows are stepped by bytesPerLine, not by width, because a row may end in padding.
    const uint8_t* row = &bytes[dataStart + size_t(y) * bytesPerLine];
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + size_t(x) * bytesPerPixel;
      uint32_t pixel = 0;
      for (uint32_t b = 0; b < bytesPerPixel; ++b) {
        // byteOrder 0: least significant byte first.
        uint32_t shift = byteOrder == 0 ? 8 * b : 8 * (bytesPerPixel - 1 - b);
        // With byteOrder 0 the bytes 00 F8 become 0xF800; with any other value the bytes F8 00
        // give the same pixel.
        pixel |= uint32_t(p[b]) << shift;
      }
      uint8_t* o = &out.rgb[(size_t(y) * width + x) * 3];
      o[0] = channel(pixel, redMask);
      o[1] = channel(pixel, greenMask);
      o[2] = channel(pixel, blueMask);
    }
  }
  return true;
}

bool writePng(const Image& img, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error in any later call jumps back to this setjmp, which then returns nonzero, so
  // this one branch cleans up for creation and writing failures alike.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, img.width, img.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < img.height; ++y) png_write_row(png, const_cast<png_bytep>(img.at(0, y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so its result decides whether the PNG was really
  // written.
  return std::fclose(f) == 0;
}

struct Region {
  int x = 0, y = 0, w = 0, h = 0;
};

// Reads an optional "X Y W H" region from argv[at..]; the whole image when absent. Clipped.
bool regionArgs(const Image& img, int argc, char** argv, int at, Region& r) {
  r = {0, 0, img.width, img.height};
  if (argc > at) {
    // A region given only in part is refused instead of being filled with defaults.
    if (argc < at + 4) return false;
    r = {std::atoi(argv[at]), std::atoi(argv[at + 1]), std::atoi(argv[at + 2]), std::atoi(argv[at + 3])};
  }
  // Cutting off the left side must also shorten the width: X -5 with W 20 becomes x 0, w 15.
  if (r.x < 0) r.w += r.x, r.x = 0;
  if (r.y < 0) r.h += r.y, r.y = 0;
  if (r.x + r.w > img.width) r.w = img.width - r.x;
  if (r.y + r.h > img.height) r.h = img.height - r.y;
  // A region wholly outside ends up negative: x 120, w 10 in an image 100 wide gives -20. Zero
  // makes the callers' loops run no times.
  if (r.w < 0) r.w = 0;
  if (r.h < 0) r.h = 0;
  return true;
}

int usage() {
  std::fprintf(stderr,
               "usage: xwd_probe size FILE                      -> W H\n"
               "       xwd_probe pixel FILE X Y                 -> R G B\n"
               "       xwd_probe nonblack FILE [X Y W H]        -> pixels that are not black\n"
               "       xwd_probe count FILE R G B TOL [X Y W H] -> pixels within TOL of R G B per channel\n"
               "       xwd_probe mean FILE [X Y W H]            -> mean R G B\n"
               "       xwd_probe diff FILE1 FILE2 [X Y W H]     -> pixels that differ\n"
               "       xwd_probe blocks FILE N                  -> N x N blocks that are not one colour\n"
               "       xwd_probe scaled SMALL BIG N LEFT TOP    -> pixels of BIG unlike SMALL enlarged N\n"
               "                                                   times at LEFT TOP on black, in the\n"
               "                                                   game's 16-bit colours\n"
               "       xwd_probe png FILE OUT.png               -> writes a PNG copy\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string cmd = argv[1];
  Image img;
  // The first file is read before the command is recognised, so an unreadable file exits with 1
  // even when the command is unknown; wrong usage exits with 2.
  if (!readXwd(argv[2], img)) return 1;

  if (cmd == "size") {
    std::printf("%d %d\n", img.width, img.height);
  } else if (cmd == "pixel" && argc == 5) {
    int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) {
      std::fprintf(stderr, "xwd_probe: (%d, %d) is outside the %dx%d image\n", x, y, img.width, img.height);
      return 1;
    }
    const uint8_t* p = img.at(x, y);
    std::printf("%d %d %d\n", p[0], p[1], p[2]);
  } else if (cmd == "nonblack") {
    Region r;
    if (!regionArgs(img, argc, argv, 3, r)) return usage();
    long count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const uint8_t* p = img.at(x, y);
        if (p[0] | p[1] | p[2]) ++count;
      }
    std::printf("%ld\n", count);
  } else if (cmd == "count" && argc >= 7) {
    int want[3] = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    int tol = std::atoi(argv[6]);
    Region r;
    if (!regionArgs(img, argc, argv, 7, r)) return usage();
    long count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const uint8_t* p = img.at(x, y);
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(int(p[c]) - want[c]) <= tol;
        if (near) ++count;
      }
    std::printf("%ld\n", count);
  } else if (cmd == "mean") {
    Region r;
    if (!regionArgs(img, argc, argv, 3, r)) return usage();
    double sum[3] = {0, 0, 0};
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += img.at(x, y)[c];
    double n = double(r.w) * r.h;
    // An empty region prints 0 0 0 instead of dividing by zero.
    if (n == 0) n = 1;
    std::printf("%d %d %d\n", int(sum[0] / n + 0.5), int(sum[1] / n + 0.5), int(sum[2] / n + 0.5));
  } else if (cmd == "diff" && argc >= 4) {
    Image other;
    if (!readXwd(argv[3], other)) return 1;
    if (other.width != img.width || other.height != img.height) {
      // Images of different size count as differing in every pixel of the first one; any region is
      // ignored and the exit status is still 0.
      std::printf("%ld\n", long(img.width) * img.height);
      return 0;
    }
    Region r;
    // Clipping against img suffices for both images, as their sizes are equal by now.
    if (!regionArgs(img, argc, argv, 4, r)) return usage();
    long count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (std::memcmp(img.at(x, y), other.at(x, y), 3) != 0) ++count;
    std::printf("%ld\n", count);
  } else if (cmd == "blocks" && argc == 4) {
    // A window enlarged with nearest-neighbour pixels is made of uniform N x N blocks.
    int n = std::atoi(argv[3]);
    // A step below 1 would keep the block loops from advancing.
    if (n < 1) return usage();
    long uneven = 0;
    for (int by = 0; by + n <= img.height; by += n)
      for (int bx = 0; bx + n <= img.width; bx += n) {
        bool same = true;
        // Each pixel is compared with the block's top-left one, stopping at the first mismatch.
        // Incomplete blocks at the right and bottom edges are not examined: with N 4, a width of
        // 10 checks columns 0 to 7.
        for (int y = by; y < by + n && same; ++y)
          for (int x = bx; x < bx + n && same; ++x) same = std::memcmp(img.at(x, y), img.at(bx, by), 3) == 0;
        if (!same) ++uneven;
      }
    std::printf("%ld\n", uneven);
  } else if (cmd == "scaled" && argc == 7) {
    // A screen showing the picture enlarged by whole pixels, centred on black: every pixel of BIG
    // is the SMALL pixel it covers, or black outside the picture. The game's colours have 5, 6
    // and 5 bits; SDLs widen them to 8 bits differently (248 or 255 for a full red), so only
    // those bits are compared.
    Image big;
    if (!readXwd(argv[3], big)) return 1;
    const int n = std::atoi(argv[4]), left = std::atoi(argv[5]), top = std::atoi(argv[6]);
    if (n < 1) return usage();
    static const uint8_t black[3] = {0, 0, 0};
    long unlike = 0;
    for (int y = 0; y < big.height; ++y)
      for (int x = 0; x < big.width; ++x) {
        // The sign is tested before dividing because integer division rounds toward zero: one
        // pixel left of the picture, -1 / 3 would give column 0 instead of outside. With left 10
        // and N 2, x 13 maps to column 1.
        const int sx = (x - left) >= 0 ? (x - left) / n : -1, sy = (y - top) >= 0 ? (y - top) / n : -1;
        const bool inside = sx >= 0 && sy >= 0 && sx < img.width && sy < img.height;
        const uint8_t* a = big.at(x, y);
        const uint8_t* b = inside ? img.at(sx, sy) : black;
        if ((a[0] >> 3) != (b[0] >> 3) || (a[1] >> 2) != (b[1] >> 2) || (a[2] >> 3) != (b[2] >> 3)) ++unlike;
      }
    std::printf("%ld\n", unlike);
  } else if (cmd == "png" && argc == 4) {
    if (!writePng(img, argv[3])) {
      std::fprintf(stderr, "xwd_probe: cannot write %s\n", argv[3]);
      return 1;
    }
  } else {
    return usage();
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// Conversions of the kit's RGB raster: PNG through libpng, the game's image files through the
// game's own writer and loader, and the pixel-art text sources of assets/.
#include "raster.h"

#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "media/fif.h"
#include "media/pixels.h"
#include "util/safe_file.h"

bool readPng(const std::string& path, Raster& out, std::string& error) {
  png_image image;
  // libpng's simplified interface expects a zeroed structure with the version filled in before the
  // first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": not a readable PNG (" + image.message + ")";
    return false;
  }
  // The size is checked before the pixel buffer is allocated, so a header with huge sides cannot
  // ask for that much memory. Leaving here skips the finishing read, so the image has to be
  // released by hand.
  if (image.width == 0 || image.height == 0 || image.width > unsigned(kMaxImageSide) ||
      image.height > unsigned(kMaxImageSide)) {
    error = path + ": size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " is outside 1.." + std::to_string(kMaxImageSide);
    png_image_free(&image);
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE is used, because the macro takes the bytes per
  // pixel from it. Asking for RGB also makes libpng convert palette, grey and 16-bit pictures
  // itself.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    error = path + ": broken PNG (" + image.message + ")";
    png_image_free(&image);
    return false;
  }
  out = Raster(int(image.width), int(image.height), 0);
  for (size_t i = 0; i < out.px.size(); ++i) out.px[i] = rgb(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
  return true;
}

namespace {
// The pixels as libpng's simplified API takes them: RGB, or RGBA with pure green see-through.
png_image pngImageOf(const Raster& raster, bool keyTransparent, std::vector<unsigned char>& bytes) {
  // The returned structure describes the picture but does not hold the pixels. The caller owns
  // bytes and must pass it to the libpng write call together with the image.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(raster.w);
  image.height = png_uint_32(raster.h);
  image.format = keyTransparent ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The channel count must agree with the format chosen above, since libpng works out the row
  // length from the format and the loop below fills the buffer by this count.
  const size_t channels = keyTransparent ? 4 : 3;
  bytes.assign(raster.px.size() * channels, 0);
  for (size_t i = 0; i < raster.px.size(); ++i) {
    unsigned char* p = &bytes[channels * i];
    p[0] = png_byte(red(raster.px[i]));
    p[1] = png_byte(green(raster.px[i]));
    p[2] = png_byte(blue(raster.px[i]));
    // Only the exact key colour becomes see-through; a green one step away stays opaque. The
    // colour bytes are kept, so a key pixel is stored as 0, 255, 0 with alpha 0.
    if (keyTransparent) p[3] = raster.px[i] == kKeyGreen ? 0 : 255;
  }
  return image;
}
}  // namespace

bool writePng(const std::string& path, const Raster& raster, std::string& error, bool keyTransparent) {
  std::vector<unsigned char> bytes;
  png_image image = pngImageOf(raster, keyTransparent, bytes);
  // The picture is written to the name replaceByName passes in, not to path itself.
  const bool written = replaceByName(path.c_str(), nullptr, [&](const char* fresh) {
    return png_image_write_to_file(&image, fresh, 0, bytes.data(), 0, nullptr) != 0;
  });
  // libpng fills in message when it is the one that failed. An empty message means the failure
  // came from elsewhere, so the system's error is reported instead.
  if (!written) error = path + ": cannot write PNG (" + (image.message[0] ? image.message : std::strerror(errno)) + ")";
  return written;
}

bool encodePng(const Raster& raster, bool keyTransparent, std::vector<unsigned char>& png) {
  std::vector<unsigned char> bytes;
  png_image image = pngImageOf(raster, keyTransparent, bytes);
  png_alloc_size_t size = 0;
  // The first call has no buffer and only finds out the size. The second encodes the same pixels
  // into a buffer of that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, nullptr)) return false;
  png.assign(size, 0);
  return png_image_write_to_memory(&image, png.data(), &size, 0, bytes.data(), 0, nullptr) != 0;
}

bool writeFif(const std::string& path, const Raster& raster, std::string& error) {
  // These are the limits readFif sets through sideOf, so a picture with a side of 0 or one too
  // long is refused before any file is touched.
  if (raster.w <= 0 || raster.h <= 0 || raster.w > kMaxImageSide || raster.h > kMaxImageSide) {
    error = path + ": image size " + std::to_string(raster.w) + "x" + std::to_string(raster.h) + " cannot be stored";
    return false;
  }
  // A 32-bit surface keeps all eight bits of every channel in the file; the game maps them itself.
  SDL_Surface* surface = SDL_CreateRGBSurface(0, raster.w, raster.h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  if (!surface) {
    error = path + ": out of memory";
    return false;
  }
  // The raster's 0xRRGGBB layout is the same as the surface's masks, so colours go in without
  // conversion.
  for (int y = 0; y < raster.h; ++y)
    for (int x = 0; x < raster.w; ++x) putPixel(surface, x, y, raster.at(x, y));
  const bool ok = replaceByName(path.c_str(), nullptr, [surface](const char* fresh) { return saveFifImage(fresh, surface); });
  SDL_FreeSurface(surface);
  if (!ok) error = path + ": cannot write (" + std::strerror(errno) + ")";
  return ok;
}

namespace {

// Reads the next white-space-delimited token of at most 31 characters, as the game's loader does.
bool nextToken(gzFile in, std::string& token) {
  token.clear();
  int c;
  // The loop stops on the first character that is not white space and leaves it in c, which is
  // where the next loop starts. At the end of the file c is -1, the token stays empty and the
  // result is false.
  while ((c = gzgetc(in)) != -1 && std::isspace(c)) {
  }
  while (c != -1 && !std::isspace(c)) {
    token += char(c);
    // The 32nd character makes the read fail rather than cutting the token short.
    if (token.size() > 31) return false;
    c = gzgetc(in);
  }
  return !token.empty();
}

// Plain decimal digits worth 1..kMaxImageSide; leading zeros are fine, as they are for the game.
bool sideOf(const std::string& token, int& value) {
  if (token.empty()) return false;
  value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Testing after every digit stops a long number before it can overflow the int. "007" gives 7,
    // while "0" passes the loop and is refused by the final test.
    if (value > kMaxImageSide) return false;
  }
  return value >= 1;
}

// Asks the game's loader about a private copy, so no side file is left beside the original.
bool gameLoads(const std::string& path) {
  char dir[] = "/tmp/morvane-kit-XXXXXX";
  if (!mkdtemp(dir)) return true;  // cannot judge; the kit's own reading decides
  std::string copy = std::string(dir) + "/image.fif";
  {
    // The inner block closes both streams, so the copy is completely written before the loader
    // opens it.
    std::ifstream in(path, std::ios::binary);
    std::ofstream out(copy, std::ios::binary);
    out << in.rdbuf();
  }
  SDL_Surface* surface = nullptr;
  bool ok = loadFifImage(copy.c_str(), &surface);
  if (surface) SDL_FreeSurface(surface);
  // rmdir removes only an empty folder, so the copy and the loader's ".un" side file have to go
  // first.
  std::remove((copy + ".un").c_str());
  std::remove(copy.c_str());
  rmdir(dir);
  return ok;
}

}  // namespace

bool readFif(const std::string& path, Raster& out, bool& shortBlock, std::string& error) {
  // Opening the file plainly first gives a clear system reason, such as a missing file, before
  // zlib takes over.
  FILE* probe = std::fopen(path.c_str(), "rb");
  if (!probe) {
    error = path + ": cannot open (" + std::strerror(errno) + ")";
    return false;
  }
  std::fclose(probe);
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) {
    error = path + ": cannot read";
    return false;
  }
  // The token texts are kept because the start of the pixels is worked out from their lengths, not
  // their values. For "16 8" that is 2 + 1 + 2 = 5 bytes in, and a leading zero would move it by
  // one.
  std::string wToken, hToken;
  int w = 0, h = 0;
  bool header = nextToken(in, wToken) && nextToken(in, hToken);
  if (!header || !sideOf(wToken, w) || !sideOf(hToken, h)) {
    gzclose(in);
    error = path + ": not an image the game loads (header must be \"WIDTH HEIGHT\", each 1.." +
            std::to_string(kMaxImageSide) + ")";
    return false;
  }
  // The loader seeks past exactly one separator after the height.
  gzseek(in, z_off_t(wToken.size() + hToken.size() + 2), SEEK_SET);
  out = Raster(w, h, 0);
  std::vector<unsigned char> row(size_t(w) * 4);
  shortBlock = false;
  for (int y = 0; y < h; ++y) {
    // After the first short row nothing more is read and the remaining rows come out black. gzread
    // may also return -1 on an error, which is treated as nothing read.
    int got = shortBlock ? 0 : gzread(in, row.data(), unsigned(row.size()));
    if (got < int(row.size())) {
      shortBlock = true;
      // The bytes that did arrive are kept and the rest zeroed, so no data from the previous row
      // shows through. With w = 2 and 5 bytes read, the second pixel keeps its blue and loses
      // green and red.
      std::memset(row.data() + (got > 0 ? got : 0), 0, row.size() - size_t(got > 0 ? got : 0));
    }
    // Each pixel is four bytes in the order blue, green, red and one that is ignored.
    for (int x = 0; x < w; ++x) out.set(x, y, rgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]));
  }
  gzclose(in);
  // By now out and shortBlock are already filled, so callers must go by the return value.
  if (!gameLoads(path)) {
    error = path + ": the game's loader rejects this file";
    return false;
  }
  return true;
}

bool readArtText(const std::string& path, Raster& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  // The entries start unset. They are read only for keys marked in known, which every row
  // character is checked against.
  uint32_t palette[128];
  bool known[128] = {};
  std::vector<std::string> rows;
  bool inRows = false;
  int lineNo = 0, blankAfter = 0;
  std::string line;
  auto fail = [&](const std::string& why) {
    error = path + ":" + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Without this, a file with Windows line ends would have rows one character too wide, ending
    // in a key that is not in the palette.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // This applies among the rows too, so '#' can never be a palette key.
    if (!line.empty() && line[0] == '#') continue;
    if (!inRows) {
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      if (line == "---") {
        inRows = true;
        continue;
      }
      unsigned char key = static_cast<unsigned char>(line[0]);
      if (key <= ' ' || key > '~') return fail("a palette line starts with one printable character");
      std::istringstream fields(line.substr(1));
      int r = -1, g = -1, b = -1;
      std::string extra;
      // Reading a fourth field successfully is an error, which catches surplus values. The
      // separator test is needed because "A12 10 20" would otherwise pass as key A with 12, 10 and
      // 20. The length is tested before line[1] is looked at.
      if (!(fields >> r >> g >> b) || (fields >> extra) || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 ||
          b > 255 || line.size() < 2 || (line[1] != ' ' && line[1] != '\t'))
        return fail("palette line must be \"C R G B\" with values 0..255 (or the \"---\" line is missing)");
      if (known[key]) return fail(std::string("colour '") + char(key) + "' is defined twice");
      known[key] = true;
      palette[key] = rgb(r, g, b);
      continue;
    }
    if (line.empty()) {
      // Blank lines are only counted here. At the end of the file they do no harm; a row that
      // follows one is refused, even if it is the first row.
      ++blankAfter;
      continue;
    }
    if (blankAfter) return fail("blank line inside the rows");
    if (!rows.empty() && line.size() != rows[0].size())
      return fail("row is " + std::to_string(line.size()) + " wide, the first row " + std::to_string(rows[0].size()));
    for (char c : line) {
      unsigned char k = static_cast<unsigned char>(c);
      // The range test comes first because known has just 128 entries.
      if (k >= 128 || !known[k]) return fail(std::string("'") + c + "' is not in the palette");
    }
    rows.push_back(line);
  }
  if (!inRows) return fail("no \"---\" line between palette and rows");
  if (rows.empty()) return fail("no rows");
  if (rows[0].size() > size_t(kMaxImageSide) || rows.size() > size_t(kMaxImageSide)) return fail("picture too large");
  out = Raster(int(rows[0].size()), int(rows.size()), 0);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.set(x, y, palette[static_cast<unsigned char>(rows[y][x])]);
  return true;
}

// SPDX-License-Identifier: MIT
// morvane-kit icon: enlarges a square pixel-art source by a whole factor to the icon size a
// desktop or a browser asks for, keeping every pixel sharp; pure green becomes transparent. A size
// that is no whole multiple of the art gets the largest enlargement that fits, centred. Written as
// a PNG, or as a Windows icon file (favicon.ico) holding that PNG. A maskable icon (one a phone
// crops to its own shape, a circle at worst) keeps the art inside the middle circle of 80 % of the
// side and is opaque: the margin and the see-through pixels take a given colour.
#include "icon.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "raster.h"
#include "util/safe_file.h"

namespace {
const Help kIconHelp = {
    "icon ART.txt SIZE OUT.png|OUT.ico [--maskable RRGGBB]",
    "  enlarges the square pixel art (the sprite text format) by the largest whole factor that fits\n"
    "  SIZE x SIZE pixels, centred, and writes it as a PNG with pure green and the margin\n"
    "  transparent, or as an icon file (.ico, SIZE at most 256) holding that PNG. With --maskable\n"
    "  the art fits the circle of 80 % of SIZE across (the part a phone's mask always keeps) and\n"
    "  the margin and the see-through pixels are the colour RRGGBB, for an opaque PNG."};

constexpr int kMaxIcoSide = 256;

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void putLe(std::vector<unsigned char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An icon file with one image, stored as PNG: the directory, its one entry, then the PNG.
bool writeIco(const std::string& path, const Raster& icon, std::string& error) {
  std::vector<unsigned char> png;
  if (!encodePng(icon, true, png)) {
    error = path + ": cannot encode the PNG inside the icon";
    return false;
  }
  std::vector<unsigned char> file;
  putLe(file, 0, 2);  // reserved
  putLe(file, 1, 2);  // an icon, not a cursor
  putLe(file, 1, 2);  // one image
  const int side = icon.w == kMaxIcoSide ? 0 : icon.w;  // 0 stands for 256
  file.push_back(static_cast<unsigned char>(side));
  file.push_back(static_cast<unsigned char>(side));
  putLe(file, 0, 2);  // no palette, reserved
  putLe(file, 1, 2);  // colour planes
  putLe(file, 32, 2);  // bits per pixel
  putLe(file, static_cast<uint32_t>(png.size()), 4);
  putLe(file, static_cast<uint32_t>(file.size() + 4), 4);  // the PNG follows this field
  file.insert(file.end(), png.begin(), png.end());
  const bool written = replaceByName(path.c_str(), nullptr, [&](const char* fresh) {
    FILE* out = std::fopen(fresh, "wb");
    if (!out) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && ok;
  });
  if (!written) error = path + ": cannot write (" + std::strerror(errno) + ")";
  return written;
}

// Writes the icon, opaque with background as its margin when maskable; false with a one-line reason.
bool writeIcon(const std::string& artPath, int size, const std::string& pngPath, const uint32_t* background,
               std::string& error) {
  Raster art;
  if (!readArtText(artPath, art, error)) return false;
  if (art.w != art.h || size < art.w) {
    error = artPath + ": a " + std::to_string(art.w) + "x" + std::to_string(art.h) +
            " picture cannot be enlarged to a square of " + std::to_string(size) + " by a whole factor";
    return false;
  }
  const bool ico = endsWith(pngPath, ".ico");
  if (ico && size > kMaxIcoSide) {
    error = pngPath + ": an icon file holds images of at most " + std::to_string(kMaxIcoSide) + " pixels";
    return false;
  }
  int factor = size / art.w;
  // A square of side s fits the circle of diameter 0.8 * size when s * s * 2 <= (0.8 * size)^2.
  if (background)
    while (factor > 0 && 50 * (factor * art.w) * (factor * art.w) > 16 * size * size) --factor;
  if (factor == 0) {
    error = artPath + ": a " + std::to_string(art.w) + "x" + std::to_string(art.h) +
            " picture does not fit a maskable icon's safe circle at " + std::to_string(size) + " pixels";
    return false;
  }
  const int margin = (size - factor * art.w) / 2;
  Raster icon(size, size, background ? *background : kKeyGreen);
  for (int y = 0; y < factor * art.w; ++y)
    for (int x = 0; x < factor * art.w; ++x) {
      const uint32_t colour = art.at(x / factor, y / factor);
      icon.set(margin + x, margin + y, background && colour == kKeyGreen ? *background : colour);
    }
  return ico ? writeIco(pngPath, icon, error) : writePng(pngPath, icon, error, !background);
}
}  // namespace

int iconCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kIconHelp);
  if (argc != 5 && !(argc == 7 && std::strcmp(argv[5], "--maskable") == 0)) return usageError(kIconHelp);
  int size = 0;
  if (!parseCount(argv[3], 1, 1024, &size)) return fail(std::string("SIZE must be a whole number 1..1024: ") + argv[3]);
  uint32_t background = 0;
  if (argc == 7) {
    const std::string colour = argv[6];
    if (colour.size() != 6 || !std::all_of(colour.begin(), colour.end(), [](char c) { return std::isxdigit(uint8_t(c)); }))
      return fail("the maskable icon's colour must be RRGGBB in hexadecimal: " + colour);
    background = static_cast<uint32_t>(std::stoul(colour, nullptr, 16));
    if (endsWith(argv[4], ".ico")) return fail(std::string("a maskable icon is a PNG: ") + argv[4]);
  }
  std::string error;
  if (outputIsInput(argv[2], argv[4])) return 1;
  if (!writeIcon(argv[2], size, argv[4], argc == 7 ? &background : nullptr, error)) return fail(error);
  return 0;
}

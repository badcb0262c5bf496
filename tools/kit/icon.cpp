// SPDX-License-Identifier: MIT
// morvane-kit icon: enlarges a square pixel-art source by a whole factor to the icon size the
// desktop asks for, keeping every pixel sharp; pure green becomes transparent.
#include "icon.h"

#include <string>

#include "cli.h"
#include "raster.h"

namespace {
const Help kIconHelp = {
    "icon ART.txt SIZE OUT.png",
    "  enlarges the square pixel art (the sprite text format) to SIZE x SIZE pixels, SIZE a whole\n"
    "  multiple of its side, and writes it as a PNG with pure green transparent."};

// Writes the icon; false with a one-line reason.
bool writeIcon(const std::string& artPath, int size, const std::string& pngPath, std::string& error) {
  Raster art;
  if (!readArtText(artPath, art, error)) return false;
  if (art.w != art.h || size % art.w != 0) {
    error = artPath + ": a " + std::to_string(art.w) + "x" + std::to_string(art.h) +
            " picture cannot be enlarged to a square of " + std::to_string(size) + " by a whole factor";
    return false;
  }
  const int factor = size / art.w;
  Raster icon(size, size, kKeyGreen);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) icon.set(x, y, art.at(x / factor, y / factor));
  return writePng(pngPath, icon, error, true);
}
}  // namespace

int iconCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kIconHelp);
  if (argc != 5) return usageError(kIconHelp);
  int size = 0;
  if (!parseCount(argv[3], 1, 1024, &size)) return fail(std::string("SIZE must be a whole number 1..1024: ") + argv[3]);
  std::string error;
  if (!writeIcon(argv[2], size, argv[4], error)) return fail(error);
  return 0;
}

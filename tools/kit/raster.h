// SPDX-License-Identifier: MIT
// The kit's working picture: a plain 24-bit RGB raster, and its conversions to and from PNG files,
// the game's image files and the pixel-art text sources. Nothing here knows about the game's layout.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Colours are 0xRRGGBB; pure green is the see-through colour of colour-keyed sprites.
constexpr uint32_t kKeyGreen = 0x00FF00;

inline uint32_t rgb(int r, int g, int b) {
  return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}
inline int red(uint32_t c) { return int(c >> 16) & 255; }
inline int green(uint32_t c) { return int(c >> 8) & 255; }
inline int blue(uint32_t c) { return int(c) & 255; }

struct Raster {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;

  Raster() = default;
  Raster(int width, int height, uint32_t fill) : w(width), h(height), px(size_t(width) * size_t(height), fill) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  // The colour at (x, y); black outside.
  uint32_t at(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : 0; }
  // Sets (x, y); nothing outside.
  void set(int x, int y, uint32_t c) {
    if (inside(x, y)) px[size_t(y) * w + x] = c;
  }
};

// Reads any PNG (palette, grey, 16-bit and alpha are reduced to 8-bit RGB; alpha is dropped).
// False with a one-line reason in error when the file is missing or not a readable PNG.
bool readPng(const std::string& path, Raster& out, std::string& error);
// Writes raster as an 8-bit RGB PNG; false with a reason when the file cannot be written. With
// keyTransparent the PNG gets an alpha channel and pure green becomes fully transparent.
bool writePng(const std::string& path, const Raster& raster, std::string& error, bool keyTransparent = false);
// The same PNG as bytes in memory, for files that carry one inside (an icon file); false when
// libpng cannot encode it.
bool encodePng(const Raster& raster, bool keyTransparent, std::vector<unsigned char>& png);

// Writes raster as a game image file with its exact 8-bit colours; false with a reason on failure.
bool writeFif(const std::string& path, const Raster& raster, std::string& error);
// Reads a game image file with its exact 8-bit colours, after checking that the game's own loader
// accepts it. False with a one-line reason (for example a bad header) when the game would not load it.
// A pixel block shorter than the header promises loads (the game shows black there); short is set.
bool readFif(const std::string& path, Raster& out, bool& shortBlock, std::string& error);

// Compiles a pixel-art text source (palette lines "C R G B", a "---" line, then rows of palette
// keys; '#' lines are comments). False with "file:line: reason" in error on any fault.
bool readArtText(const std::string& path, Raster& out, std::string& error);

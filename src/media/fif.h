// SPDX-License-Identifier: MIT
// The game's own image file: a gzip stream holding "W H\n" and then W x H pixels of four bytes
// (blue, green, red, unused). Loading inflates it through a side file, "<path>.un", left empty.
#pragma once
#include <SDL.h>

// Longest sprite path: ".un" and the terminating zero must still fit a 256-byte buffer.
constexpr int kMaxSpritePath = 252;
// Largest width or height a file may declare.
constexpr int kMaxImageSide = 4096;

// Inflates the gzip file at path into "<path>.un". Writes nothing if either file cannot be opened
// or the path is longer than kMaxSpritePath.
void unpackFif(const char* path);
// Loads the image at path into a new 16-bit software surface stored in *out. False, with *out
// untouched, when the file cannot be inflated into its side file, the side file cannot be read,
// its header is not a sane size, or no surface can be made.
// Pixels a short pixel block does not cover are black.
bool loadFifImage(const char* path, SDL_Surface** out);
// Writes surface (any pixel format, read through getPixel and readRGB) to path as a
// gzip-compressed image file; false if the surface is null or the file cannot be written.
bool saveFifImage(const char* path, SDL_Surface* surface);

// SPDX-License-Identifier: MIT
// Reads and writes the game's image files. Loading inflates through the side file "<path>.un",
// which is emptied afterwards (the web build, whose files are all in memory, inflates into memory
// instead); the loader distrusts the header and never overruns a buffer.
#include "media/fif.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#if MORVANE_WEB
#include <vector>
#endif

#include "media/pixels.h"

namespace {

constexpr int kPathBuffer = 256;
// The side file holds the same bytes whatever the chunk; at 4 KB the per-call costs of gzread and
// fwrite vanish beside inflating itself (at 128 bytes they were a tenth of the start-up).
constexpr int kInflateChunk = 4096;

// Forms "<path>.un"; false when the path is too long to leave room for the suffix.
bool sideFileName(const char* path, char (&side)[kPathBuffer]) {
  if (path == nullptr || std::strlen(path) > static_cast<size_t>(kMaxSpritePath)) return false;
  int n = std::snprintf(side, sizeof side, "%s.un", path);
  return n > 0 && n < kPathBuffer;
}

// One header number: 1..kMaxImageSide written as plain decimal digits; anything else is refused.
bool parseSide(const char* token, int* value) {
  if (token[0] == '\0') return false;
  long v = 0;
  for (const char* c = token; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
    v = v * 10 + (*c - '0');
    if (v > kMaxImageSide) return false;
  }
  if (v < 1) return false;
  *value = static_cast<int>(v);
  return true;
}

#if !MORVANE_WEB
void emptySideFile(const char* side) {
  FILE* f = std::fopen(side, "w");
  if (f) std::fclose(f);
}
#endif

// Inflates path into side; false when either file could not be opened and nothing was written.
bool inflateToSide(const char* path, const char* side) {
  gzFile in = gzopen(path, "rb");
  if (!in) return false;
  FILE* out = std::fopen(side, "wb");
  if (!out) {
    gzclose(in);
    return false;
  }
  unsigned char chunk[kInflateChunk];
  int count;
  while ((count = gzread(in, chunk, sizeof chunk)) > 0) {
    if (std::fwrite(chunk, 1, static_cast<size_t>(count), out) != static_cast<size_t>(count)) break;
  }
  gzclose(in);
  std::fclose(out);
  return true;
}

#if MORVANE_WEB
// The inflated picture as a read-only stream over bytes; null when the file cannot be read or is
// empty. A page's files live in memory already, where a side file would only be copying.
FILE* openInflated(const char* path, std::vector<unsigned char>& bytes) {
  gzFile in = gzopen(path, "rb");
  if (!in) return nullptr;
  // Inflated straight into the buffer, which doubles whenever it fills.
  size_t used = 0;
  int count = 0;
  do {
    used += static_cast<size_t>(count);
    if (bytes.size() - used < size_t{kInflateChunk}) bytes.resize(2 * bytes.size() + kInflateChunk);
    count = gzread(in, bytes.data() + used, static_cast<unsigned>(bytes.size() - used));
  } while (count > 0);
  gzclose(in);
  bytes.resize(used);
  return bytes.empty() ? nullptr : fmemopen(bytes.data(), bytes.size(), "rb");
}
#endif

}  // namespace

void unpackFif(const char* path) {
  char side[kPathBuffer];
  if (sideFileName(path, side)) inflateToSide(path, side);
}

bool loadFifImage(const char* path, SDL_Surface** out) {
  char side[kPathBuffer];
  if (out == nullptr || !sideFileName(path, side)) return false;
#if MORVANE_WEB
  std::vector<unsigned char> inflated;
  FILE* f = openInflated(path, inflated);
#else
  // A side file this call did not write is a leftover of another run (one cut short before it
  // emptied it, say): its picture is not what the missing or unreadable file holds.
  if (!inflateToSide(path, side)) return false;
  FILE* f = std::fopen(side, "rb");
#endif
  if (!f) return false;

  // The pixel block starts right after the two numbers and their two separators.
  char widthToken[32] = {};
  char heightToken[32] = {};
  int width = 0, height = 0;
  bool header = std::fscanf(f, "%31s", widthToken) == 1 && std::fscanf(f, "%31s", heightToken) == 1 &&
                parseSide(widthToken, &width) && parseSide(heightToken, &height);
  SDL_Surface* surface = nullptr;
  if (header) surface = SDL_CreateRGBSurface(0, width, height, 16, 0, 0, 0, 0);
  if (surface) {
    long blockStart = static_cast<long>(std::strlen(widthToken) + std::strlen(heightToken) + 2);
    bool more = std::fseek(f, blockStart, SEEK_SET) == 0;
    // One row at a time, so a large header never asks for a second full-size buffer; rows or
    // parts of rows the file does not hold stay zero, which maps to black.
    static unsigned char row[kMaxImageSide * 4];
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
      size_t got = more ? std::fread(row, 1, rowBytes, f) : 0;
      if (got < rowBytes) {
        std::memset(row + got, 0, rowBytes - got);
        more = false;
      }
      putRowBgrx(surface, y, row, width);
    }
  }
  std::fclose(f);
#if !MORVANE_WEB
  emptySideFile(side);
#endif
  if (!surface) return false;
  *out = surface;
  return true;
}

bool saveFifImage(const char* path, SDL_Surface* surface) {
  if (path == nullptr || surface == nullptr || surface->w <= 0 || surface->h <= 0) return false;
  gzFile out = gzopen(path, "wb");
  if (!out) return false;
  char header[32];
  int n = std::snprintf(header, sizeof header, "%d %d\n", surface->w, surface->h);
  bool ok = n > 0 && n < static_cast<int>(sizeof header) && gzwrite(out, header, static_cast<unsigned>(n)) == n;
  bool locked = ok && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  for (int y = 0; ok && y < surface->h; ++y) {
    for (int x = 0; ok && x < surface->w; ++x) {
      Uint8 r, g, b;
      readRGB(getPixel(surface, x, y), surface->format, &r, &g, &b);
      unsigned char px[4] = {b, g, r, 0};
      ok = gzwrite(out, px, 4) == 4;
    }
  }
  if (locked) SDL_UnlockSurface(surface);
  return gzclose(out) == Z_OK && ok;
}

// SPDX-License-Identifier: MIT
// The image cache: named sprite surfaces, filled once while the game record is built and freed
// with it. Look-ups are a linear scan in insertion order; the first entry with a key wins.
#include "media/image_cache.h"

#include <cstring>

#include "media/fif.h"
#include "media/pixels.h"

ImageCache::~ImageCache() {
  for (ImageEntry& e : entries_)
    if (e.surface) SDL_FreeSurface(e.surface);
  entries_.clear();
}

namespace {
void load(ImageEntry& e, const char* path, unsigned char colourKey) {
  if (path && loadFifImage(path, &e.surface) && colourKey == 1) setGreenColourKey(e.surface);
}
}  // namespace

void ImageCache::add(const char* path, const char* key, unsigned char colourKey) {
  entries_.emplace_back();
  ImageEntry& e = entries_.back();
  e.key = key ? key : "";
#if MORVANE_WEB
  if (path) e.path = path;
  e.colourKey = colourKey;
  e.loaded = path == nullptr;
#else
  load(e, path, colourKey);
#endif
}

SDL_Surface* ImageCache::find(const char* name) const {
  if (name == nullptr) return nullptr;
  const size_t length = std::strlen(name);
  for (ImageEntry& e : entries_)
    if (e.key.size() == length && std::memcmp(e.key.data(), name, length) == 0) {
#if MORVANE_WEB
      if (!e.loaded) load(e, e.path.c_str(), e.colourKey);
      e.loaded = true;
#endif
      return e.surface;
    }
  return nullptr;
}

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

void ImageCache::add(const char* path, const char* key, unsigned char colourKey) {
  entries_.emplace_back();
  ImageEntry& e = entries_.back();
  e.key = key ? key : "";
  if (path && loadFifImage(path, &e.surface) && colourKey == 1) setGreenColourKey(e.surface);
}

SDL_Surface* ImageCache::find(const char* name) const {
  if (name == nullptr) return nullptr;
  const size_t length = std::strlen(name);
  for (const ImageEntry& e : entries_)
    if (e.key.size() == length && std::memcmp(e.key.data(), name, length) == 0) return e.surface;
  return nullptr;
}

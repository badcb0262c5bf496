// SPDX-License-Identifier: MIT
// Every named sprite of the game, loaded once while the game record is built and handed out by
// name (in the web build each is loaded when first asked for, so a page's start-up reads only the
// pictures its first frames show). The cache owns the surfaces; callers borrow them for the life
// of the game record.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

struct ImageEntry {
  std::string key;
  SDL_Surface* surface = nullptr;  // null when the file failed to load
#if MORVANE_WEB
  std::string path;  // loaded from here when first found
  unsigned char colourKey = 0;
  bool loaded = false;
#endif
};

class ImageCache {
 public:
  ImageCache() = default;
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // Appends an entry under key and loads path into it; colourKey 1 makes pure green see-through.
  void add(const char* path, const char* key, unsigned char colourKey);
  // The surface of the first entry whose key equals name exactly; null if none or not loaded.
  SDL_Surface* find(const char* name) const;

  const std::vector<ImageEntry>& entries() const { return entries_; }

 private:
  // (A web build's find() loads the entry it finds.)
  mutable std::vector<ImageEntry> entries_;
};

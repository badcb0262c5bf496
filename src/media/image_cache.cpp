// (stub)
#include "media/image_cache.h"
ImageCache::~ImageCache() {}
void ImageCache::add(const char*, const char* key, unsigned char) { ImageEntry e; e.key = key; entries_.push_back(e); }
SDL_Surface* ImageCache::find(const char*) const { return nullptr; }

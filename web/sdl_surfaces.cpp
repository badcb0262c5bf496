// SPDX-License-Identifier: MIT
// Memory surfaces for the web build: creation at the depth asked for, colour keys, SDL 1.2's
// clipped blit and fill and SDL_MapRGB, done as classic SDL 1.2 does them, so a sprite drawn in the browser
// lands on exactly the pixels it covers on a desktop. The page's canvas sees only finished frames.
#include <cstdlib>
#include <cstring>

#include "sdl_web.h"

namespace {
// A surface and its format in one allocation, with the colour key SDL 1.2 kept in the format.
struct WebSurface {
  SDL_Surface surface;
  SDL_PixelFormat format;
  bool keyed;
  Uint32 key;
};

WebSurface* webSurfaceOf(SDL_Surface* surface) { return reinterpret_cast<WebSurface*>(surface); }

void describeChannel(Uint32 mask, Uint8* shift, Uint8* loss) {
  *shift = 0;
  *loss = 8;
  if (mask == 0) return;
  while (!(mask & 1)) {
    mask >>= 1;
    ++*shift;
  }
  while (mask & 1) {
    mask >>= 1;
    --*loss;
  }
}

Uint32 readRaw(const Uint8* at, int bytes) {
  switch (bytes) {
    case 1: return at[0];
    case 2: return *reinterpret_cast<const Uint16*>(at);
    case 3: return at[0] | at[1] << 8 | at[2] << 16;
    default: return *reinterpret_cast<const Uint32*>(at);
  }
}

void writeRaw(Uint8* at, int bytes, Uint32 value) {
  switch (bytes) {
    case 1: at[0] = Uint8(value); break;
    case 2: *reinterpret_cast<Uint16*>(at) = Uint16(value); break;
    case 3:
      at[0] = Uint8(value);
      at[1] = Uint8(value >> 8);
      at[2] = Uint8(value >> 16);
      break;
    default: *reinterpret_cast<Uint32*>(at) = value; break;
  }
}

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
  return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
         a->Bmask == b->Bmask && a->Amask == b->Amask;
}

// A pixel of one format in another, the way SDL 1.2's blitters convert: each channel's bits moved
// to the top of a byte (nothing repeated below), then cut to the destination's width.
Uint32 convertPixel(Uint32 pixel, const SDL_PixelFormat* from, const SDL_PixelFormat* to) {
  const Uint8 r = Uint8(((pixel & from->Rmask) >> from->Rshift) << from->Rloss);
  const Uint8 g = Uint8(((pixel & from->Gmask) >> from->Gshift) << from->Gloss);
  const Uint8 b = Uint8(((pixel & from->Bmask) >> from->Bshift) << from->Bloss);
  return webMapRGB(to, r, g, b);
}

// One axis of SDL 1.2's blit clipping: the source span of length len from start is cut to the
// source, then to the destination, moving the other start along with each cut.
void clipAxis(int& start, int& len, int& to, int sourceSize, int destinationSize) {
  if (start < 0) {
    len += start;
    to -= start;
    start = 0;
  }
  if (sourceSize - start < len) len = sourceSize - start;
  if (to < 0) {
    len += to;
    start -= to;
    to = 0;
  }
  if (to + len > destinationSize) len = destinationSize - to;
}

void copyPixels(WebSurface* src, const SDL_Rect& from, SDL_Surface* dst, const SDL_Rect& to) {
  const SDL_PixelFormat* sf = src->surface.format;
  const SDL_PixelFormat* df = dst->format;
  const int sb = sf->BytesPerPixel, db = df->BytesPerPixel;
  const bool same = sameFormat(sf, df);
  const Uint32 key = src->key & ~sf->Amask;
  for (int row = 0; row < from.h; ++row) {
    const Uint8* in = static_cast<const Uint8*>(src->surface.pixels) + (from.y + row) * src->surface.pitch + from.x * sb;
    Uint8* out = static_cast<Uint8*>(dst->pixels) + (to.y + row) * dst->pitch + to.x * db;
    if (same && !src->keyed) {
      std::memcpy(out, in, size_t(from.w) * sb);
      continue;
    }
    for (int x = 0; x < from.w; ++x, in += sb, out += db) {
      const Uint32 pixel = readRaw(in, sb);
      if (src->keyed && (pixel & ~sf->Amask) == key) continue;
      writeRaw(out, db, same ? pixel : convertPixel(pixel, sf, df));
    }
  }
}
}  // namespace

extern "C" {

SDL_Surface* webCreateRGBSurface(Uint32, int width, int height, int depth, Uint32 rmask, Uint32 gmask, Uint32 bmask,
                                 Uint32 amask) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  if (depth != 16 && depth != 24 && depth != 32) return nullptr;
  if (rmask == 0 && gmask == 0 && bmask == 0) {
    rmask = depth == 16 ? 0xF800 : 0xFF0000;
    gmask = depth == 16 ? 0x07E0 : 0x00FF00;
    bmask = depth == 16 ? 0x001F : 0x0000FF;
  }
  WebSurface* w = static_cast<WebSurface*>(std::calloc(1, sizeof(WebSurface)));
  if (!w) return nullptr;
  SDL_PixelFormat& f = w->format;
  f.BitsPerPixel = Uint8(depth);
  f.BytesPerPixel = Uint8(depth / 8);
  f.Rmask = rmask;
  f.Gmask = gmask;
  f.Bmask = bmask;
  f.Amask = amask;
  describeChannel(rmask, &f.Rshift, &f.Rloss);
  describeChannel(gmask, &f.Gshift, &f.Gloss);
  describeChannel(bmask, &f.Bshift, &f.Bloss);
  describeChannel(amask, &f.Ashift, &f.Aloss);
  f.refcount = 1;
  SDL_Surface& s = w->surface;
  s.format = &f;
  s.w = width;
  s.h = height;
  s.pitch = (width * f.BytesPerPixel + 3) & ~3;  // rows start on 4-byte boundaries, as in SDL 1.2
  s.pixels = std::calloc(size_t(s.pitch), size_t(height));
  if (!s.pixels) {
    std::free(w);
    return nullptr;
  }
  s.clip_rect.w = width;
  s.clip_rect.h = height;
  s.refcount = 1;
  return &s;
}

void webFreeSurface(SDL_Surface* surface) {
  if (!surface) return;
  std::free(surface->pixels);
  std::free(webSurfaceOf(surface));
}

int webSetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
  if (!surface) return -1;
  WebSurface* w = webSurfaceOf(surface);
  w->keyed = (flag & SDL_SRCCOLORKEY) != 0;
  w->key = key;
  if (w->keyed)
    surface->flags |= SDL_SRCCOLORKEY;
  else
    surface->flags &= ~Uint32(SDL_SRCCOLORKEY);
  return 0;
}

Uint32 webMapRGB(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b) {
  return Uint32(r >> f->Rloss) << f->Rshift | Uint32(g >> f->Gloss) << f->Gshift | Uint32(b >> f->Bloss) << f->Bshift |
         f->Amask;
}

// SDL 1.2's blit: the source rectangle is clipped to the source, the destination to the whole
// destination surface; dstrect (its w and h ignored on entry) receives the area drawn.
int webUpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  if (!src || !dst) return -1;
  SDL_Rect whole = {0, 0, 0, 0};
  if (!dstrect) dstrect = &whole;
  int sx = srcrect ? srcrect->x : 0, w = srcrect ? srcrect->w : src->w, dx = dstrect->x;
  int sy = srcrect ? srcrect->y : 0, h = srcrect ? srcrect->h : src->h, dy = dstrect->y;
  clipAxis(sx, w, dx, src->w, dst->w);
  clipAxis(sy, h, dy, src->h, dst->h);
  dstrect->x = Sint16(dx);
  dstrect->y = Sint16(dy);
  if (w <= 0 || h <= 0) {
    dstrect->w = dstrect->h = 0;
    return 0;
  }
  dstrect->w = Uint16(w);
  dstrect->h = Uint16(h);
  const SDL_Rect from = {sx, sy, w, h};
  copyPixels(webSurfaceOf(src), from, dst, *dstrect);
  return 0;
}

// SDL 1.2's fill: the rectangle (the whole surface without one) is clipped to the surface's clip
// rectangle, which dstrect then receives.
int webFillRect(SDL_Surface* dst, SDL_Rect* dstrect, Uint32 color) {
  if (!dst) return -1;
  const SDL_Rect& clip = dst->clip_rect;
  int x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
  if (dstrect) {
    if (dstrect->x > x0) x0 = dstrect->x;
    if (dstrect->y > y0) y0 = dstrect->y;
    if (dstrect->x + dstrect->w < x1) x1 = dstrect->x + dstrect->w;
    if (dstrect->y + dstrect->h < y1) y1 = dstrect->y + dstrect->h;
    // As SDL_IntersectRect: each side on its own, an empty one 0 wide or high.
    *dstrect = {Sint16(x0), Sint16(y0), Uint16(x1 > x0 ? x1 - x0 : 0), Uint16(y1 > y0 ? y1 - y0 : 0)};
  }
  const int bytes = dst->format->BytesPerPixel;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      writeRaw(static_cast<Uint8*>(dst->pixels) + y * dst->pitch + x * bytes, bytes, color);
  return 0;
}

// Memory surfaces need no locking.
int webLockSurface(SDL_Surface*) { return 0; }
void webUnlockSurface(SDL_Surface*) {}

}  // extern "C"

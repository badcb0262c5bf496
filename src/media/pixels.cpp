// SPDX-License-Identifier: MIT
// Pixel helpers on surfaces of 1 to 4 bytes per pixel. The tint and the blended sprite must give
// exactly the pixels of their per-pixel float formula, yet run on a handheld without an FPU, so
// 16-bit surfaces go through tables filled with that same float expression: the tint's indexed by
// the whole pixel, the blend's by each channel's pair of fields. Images without a colour key are
// copied onto surfaces of their own format row by row.
#include "media/pixels.h"

#include <cstring>

namespace {

// Truncation toward zero, low 8 bits; a sum no int can hold gives 0 instead of undefined behaviour.
inline Uint8 channelOf(float v) {
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<Uint8>(static_cast<unsigned>(static_cast<int>(v)));
}

// The two weighted parts of the mix, each product rounded to single precision.
inline float keptPart(Uint8 first, float alpha) { return static_cast<float>(first) * (1.0f - alpha); }
inline float addedPart(Uint8 second, float alpha) { return static_cast<float>(second) * alpha; }

// The mixing formula itself: first * (1 - alpha) + second * alpha, each step in single precision.
inline Uint8 mixChannel(Uint8 first, Uint8 second, float alpha) {
  return channelOf(keptPart(first, alpha) + addedPart(second, alpha));
}

// How a 16-bit true-colour format stores one channel, with readRGB's expansion to 8 bits and
// SDL's mapping back, so that a table lookup gives exactly what readRGB / SDL_MapRGB would.
struct Channel16 {
  Uint32 mask;
  Uint8 shift;
  int fields;          // 1 << bits of the channel
  Uint8 expand[256];   // field value -> 8-bit channel, as readRGB reads it
  Uint32 place[256];   // 8-bit channel -> its bits in the pixel, as SDL_MapRGB writes them; a
                       // word an entry, which the handheld's loads index without an extra step
};

// Everything readRGB and SDL_MapRGB read from a 16-bit true-colour format.
struct FormatKey {
  Uint32 v[10];
  // Word by word: the image loader asks once a row, and memcmp is a library call on the handheld.
  bool operator==(const FormatKey& o) const {
    for (int i = 0; i < 10; ++i)
      if (v[i] != o.v[i]) return false;
    return true;
  }
};

FormatKey keyOf(const SDL_PixelFormat* f) {
  return FormatKey{{f->Rmask, f->Gmask, f->Bmask, f->Amask, f->Rshift, f->Gshift, f->Bshift, f->Rloss, f->Gloss,
                    f->Bloss}};
}

struct Format16 {
  Channel16 ch[3];
  Uint16 amask;
};

// Field widths of at most 8 bits keep every table within 256 entries; otherwise no fast path.
bool describe16(const SDL_PixelFormat* fmt, Format16* out) {
  const Uint32 masks[3] = {fmt->Rmask, fmt->Gmask, fmt->Bmask};
  const Uint8 shifts[3] = {fmt->Rshift, fmt->Gshift, fmt->Bshift};
  for (int c = 0; c < 3; ++c) {
    Uint32 field = shifts[c] < 32 ? masks[c] >> shifts[c] : 0;
    if (field > 255 || (field & (field + 1)) != 0) return false;
    Channel16& ch = out->ch[c];
    ch.mask = masks[c];
    ch.shift = shifts[c];
    ch.fields = static_cast<int>(field) + 1;
    for (int v = 0; v < ch.fields; ++v) {
      Uint8 rgb[3];
      readRGB(static_cast<Uint32>(v) << ch.shift, fmt, &rgb[0], &rgb[1], &rgb[2]);
      ch.expand[v] = rgb[c];
    }
    for (int v = 0; v < 256; ++v) {
      Uint8 rgb[3] = {0, 0, 0};
      rgb[c] = static_cast<Uint8>(v);
      Uint32 mapped = SDL_MapRGB(const_cast<SDL_PixelFormat*>(fmt), rgb[0], rgb[1], rgb[2]);
      ch.place[v] = mapped & ~fmt->Amask & masks[c];
    }
  }
  out->amask = static_cast<Uint16>(fmt->Amask);
  return true;
}

// A channel of bits bits (1..8) at the top of a byte, its bits repeated below.
Uint8 widen(Uint32 value, int bits) {
  Uint32 out = 0;
  for (int filled = 0; filled < 8; filled += bits) out |= (value << (8 - bits)) >> filled;
  return static_cast<Uint8>(out);
}

Uint8 channelValue(Uint32 pixel, Uint32 mask, Uint8 shift, Uint8 loss) {
  return mask == 0 || loss >= 8 ? 0 : widen((pixel & mask) >> shift, 8 - loss);
}

inline int fieldOf(const Channel16& ch, Uint32 pixel) { return static_cast<int>((pixel & ch.mask) >> ch.shift); }

// Clips the span [start, start + length) to [0, limit); false when nothing is left.
bool clipSpan(int start, int length, int limit, int* from, int* to) {
  *from = start < 0 ? 0 : start;
  long end = static_cast<long>(start) + length;
  *to = end > limit ? limit : static_cast<int>(end);
  return *from < *to;
}

inline Uint32 bitsOf(float alpha) {
  Uint32 bits;
  std::memcpy(&bits, &alpha, sizeof bits);
  return bits;
}

// Filling tables costs more than a small sprite or the player's rectangle, and the game uses a
// handful of formats, colours and weights, so the last few of each are kept in fixed slots.
constexpr int kSlots = 4;
Uint32 cacheClock = 0;

template <typename Slot, int N>
Slot* leastRecent(Slot (&slots)[N]) {
  Slot* victim = &slots[0];
  for (Slot& s : slots)
    if (!s.used || (victim->used && s.age < victim->age)) victim = &s;
  return victim;
}

struct FormatSlot {
  bool used, usable;
  Uint32 age;
  FormatKey key;
  Format16 format;
};
FormatSlot formatCache[kSlots];

// The table description of a 16-bit true-colour format; null when it needs the general path.
const Format16* format16(const SDL_PixelFormat* fmt) {
  if (fmt->BytesPerPixel != 2 || fmt->palette != nullptr) return nullptr;
  FormatKey key = keyOf(fmt);
  ++cacheClock;
  for (FormatSlot& s : formatCache)
    if (s.used && s.key == key) {
      s.age = cacheClock;
      return s.usable ? &s.format : nullptr;
    }
  FormatSlot& s = *leastRecent(formatCache);
  s.used = true;
  s.age = cacheClock;
  s.key = key;
  s.usable = describe16(fmt, &s.format);
  return s.usable ? &s.format : nullptr;
}

// A tint maps each 16-bit value to one result, so its table is indexed by the whole pixel: one
// lookup a pixel for the full-screen veil. At 128 KB a table, only the last two are kept.
constexpr int kTintSlots = 2;
struct TintSlot {
  bool used;
  Uint32 age;
  FormatKey key;
  Uint8 colour[3];
  Uint32 alphaBits;
  Uint16 out[65536];  // pixel -> tinted pixel
};
TintSlot tintCache[kTintSlots];

const TintSlot* tintTablesFor(const SDL_PixelFormat* fmt, const Format16& f, const Uint8 (&colour)[3], float alpha) {
  FormatKey key = keyOf(fmt);
  Uint32 bits = bitsOf(alpha);
  ++cacheClock;
  for (TintSlot& t : tintCache)
    if (t.used && t.key == key && t.alphaBits == bits && std::memcmp(t.colour, colour, 3) == 0) {
      t.age = cacheClock;
      return &t;
    }
  TintSlot& t = *leastRecent(tintCache);
  t.used = true;
  t.age = cacheClock;
  t.key = key;
  t.alphaBits = bits;
  std::memcpy(t.colour, colour, 3);
  // Each channel field's tinted bits, then every pixel as the union of its three channels.
  Uint16 channelOut[3][256];
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < f.ch[c].fields; ++v)
      channelOut[c][v] = static_cast<Uint16>(f.ch[c].place[mixChannel(f.ch[c].expand[v], colour[c], alpha)]);
  const Uint32 maskR = f.ch[0].mask, maskG = f.ch[1].mask, maskB = f.ch[2].mask;
  const int shiftR = f.ch[0].shift, shiftG = f.ch[1].shift, shiftB = f.ch[2].shift;
  const Uint16 amask = f.amask;
  for (Uint32 p = 0; p < 65536; ++p)
    t.out[p] = static_cast<Uint16>(channelOut[0][(p & maskR) >> shiftR] | channelOut[1][(p & maskG) >> shiftG] |
                                   channelOut[2][(p & maskB) >> shiftB] | amask);
  return &t;
}

struct BlendSlot {
  bool used;
  Uint32 age;
  FormatKey srcKey, dstKey;
  Uint32 alphaBits;
  Uint16 out[3][64 * 64];  // [source field * dest fields + dest field] -> placed dest bits
};
BlendSlot blendCache[kSlots];

// Both products and their sum depend only on the two channel values, so a table over every pair
// of fields is exact; channels wider than 6 bits take the general path.
const BlendSlot* blendTablesFor(const SDL_PixelFormat* sf, const Format16& src, const SDL_PixelFormat* df,
                                const Format16& dst, float alpha) {
  for (int c = 0; c < 3; ++c)
    if (src.ch[c].fields > 64 || dst.ch[c].fields > 64) return nullptr;
  FormatKey sk = keyOf(sf), dk = keyOf(df);
  Uint32 bits = bitsOf(alpha);
  ++cacheClock;
  for (BlendSlot& t : blendCache)
    if (t.used && t.alphaBits == bits && t.srcKey == sk && t.dstKey == dk) {
      t.age = cacheClock;
      return &t;
    }
  BlendSlot& t = *leastRecent(blendCache);
  t.used = true;
  t.age = cacheClock;
  t.srcKey = sk;
  t.dstKey = dk;
  t.alphaBits = bits;
  // The products are taken once a field, leaving one sum a pair: the handheld does floats in software.
  for (int c = 0; c < 3; ++c) {
    const Channel16& s = src.ch[c];
    const Channel16& d = dst.ch[c];
    float kept[64], added[64];
    for (int sv = 0; sv < s.fields; ++sv) kept[sv] = keptPart(s.expand[sv], alpha);
    for (int dv = 0; dv < d.fields; ++dv) added[dv] = addedPart(d.expand[dv], alpha);
    for (int sv = 0; sv < s.fields; ++sv)
      for (int dv = 0; dv < d.fields; ++dv)
        t.out[c][sv * d.fields + dv] = static_cast<Uint16>(d.place[channelOf(kept[sv] + added[dv])]);
  }
  return &t;
}

}  // namespace

void readRGB(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b) {
  if (format->palette) {
    const SDL_Palette* p = format->palette;
    if (pixel < static_cast<Uint32>(p->ncolors)) {
      *r = p->colors[pixel].r;
      *g = p->colors[pixel].g;
      *b = p->colors[pixel].b;
    } else {
      *r = *g = *b = 0;
    }
    return;
  }
  *r = channelValue(pixel, format->Rmask, format->Rshift, format->Rloss);
  *g = channelValue(pixel, format->Gmask, format->Gshift, format->Gloss);
  *b = channelValue(pixel, format->Bmask, format->Bshift, format->Bloss);
}

Uint32 getPixel(SDL_Surface* surface, int x, int y) {
  if (surface == nullptr || x < 0 || y < 0 || x > surface->w - 1 || y > surface->h - 1) return 0;
  int bpp = surface->format->BytesPerPixel;
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
  switch (bpp) {
    case 1:
      return *p;
    case 2: {
      Uint16 v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 3:
      return static_cast<Uint32>(p[0]) | static_cast<Uint32>(p[1]) << 8 | static_cast<Uint32>(p[2]) << 16;
    case 4: {
      Uint32 v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default:
      return 0;
  }
}

void fillBox(SDL_Surface* surface, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  if (!surface) return;
  SDL_Rect rect = makeRect(x, y, w, h);
  SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, r, g, b));
}

void putPixel(SDL_Surface* surface, int x, int y, Uint32 value) {
  if (surface == nullptr || x < 0 || y < 0 || x > surface->w - 1 || y > surface->h - 1) return;
  int bpp = surface->format->BytesPerPixel;
  Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
  switch (bpp) {
    case 1:
      *p = static_cast<Uint8>(value);
      break;
    case 2: {
      Uint16 v = static_cast<Uint16>(value);
      std::memcpy(p, &v, 2);
      break;
    }
    case 3:
      p[0] = static_cast<Uint8>(value);
      p[1] = static_cast<Uint8>(value >> 8);
      p[2] = static_cast<Uint8>(value >> 16);
      break;
    case 4:
      std::memcpy(p, &value, 4);
      break;
    default:
      break;
  }
}

void putRowBgrx(SDL_Surface* surface, int y, const Uint8* bgrx, int count) {
  if (surface == nullptr || y < 0 || y > surface->h - 1) return;
  const int n = count < surface->w ? count : surface->w;
  if (const Format16* f = format16(surface->format)) {
    // Every image file passes through here at start-up, so the tables are held in locals.
    Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    const Uint32 *placeR = f->ch[0].place, *placeG = f->ch[1].place, *placeB = f->ch[2].place;
    const Uint16 amask = f->amask;
    for (int x = 0; x < n; ++x, bgrx += 4)
      row[x] = static_cast<Uint16>(placeR[bgrx[2]] | placeG[bgrx[1]] | placeB[bgrx[0]] | amask);
    return;
  }
  for (int x = 0; x < n; ++x, bgrx += 4) putPixel(surface, x, y, SDL_MapRGB(surface->format, bgrx[2], bgrx[1], bgrx[0]));
}

SDL_Rect makeRect(int x, int y, int w, int h) {
  SDL_Rect r;
  r.x = static_cast<Sint16>(x);
  r.y = static_cast<Sint16>(y);
  r.w = static_cast<Uint16>(w);
  r.h = static_cast<Uint16>(h);
  return r;
}

void setGreenColourKey(SDL_Surface* surface) {
  if (surface == nullptr) return;
  SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 0, 255, 0));
}

void replaceColourInRect(SDL_Surface* surface, SDL_Rect rect, Uint32 from, Uint32 to) {
  if (surface == nullptr) return;
  int x0, x1, y0, y1;
  if (!clipSpan(rect.x, rect.w, surface->w, &x0, &x1) || !clipSpan(rect.y, rect.h, surface->h, &y0, &y1)) return;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (getPixel(surface, x, y) == from) putPixel(surface, x, y, to);
}

void tintRect(SDL_Surface* surface, SDL_Rect& rect, Uint32 colour, float alpha) {
  if (surface == nullptr) return;
  // Pixels outside the surface read as 0 and cannot be written, so clipping changes nothing.
  int x0, x1, y0, y1;
  if (!clipSpan(rect.x, rect.w, surface->w, &x0, &x1) || !clipSpan(rect.y, rect.h, surface->h, &y0, &y1)) return;
  SDL_PixelFormat* fmt = surface->format;
  Uint8 cr, cg, cb;
  readRGB(colour, fmt, &cr, &cg, &cb);

  const Format16* f = format16(fmt);
  if (f != nullptr) {
    const Uint8 c[3] = {cr, cg, cb};
    const Uint16* out = tintTablesFor(fmt, *f, c, alpha)->out;
    for (int y = y0; y < y1; ++y) {
      Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
      for (Uint16 *p = row + x0, *end = row + x1; p != end; ++p) *p = out[*p];
    }
    return;
  }

  for (int x = x0; x < x1; ++x) {
    for (int y = y0; y < y1; ++y) {
      Uint8 pr, pg, pb;
      readRGB(getPixel(surface, x, y), fmt, &pr, &pg, &pb);
      putPixel(surface, x, y,
               SDL_MapRGB(fmt, mixChannel(pr, cr, alpha), mixChannel(pg, cg, alpha), mixChannel(pb, cb, alpha)));
    }
  }
}

void blendSprite(SDL_Surface* source, SDL_Surface* destination, int x, int y, float alpha) {
  if (source == nullptr || destination == nullptr) return;
  SDL_PixelFormat* sf = source->format;
  SDL_PixelFormat* df = destination->format;
  const Uint32 key = SDL_MapRGB(sf, 0, 255, 0);
  // Source pixels landing outside the destination are neither read nor written there.
  int dx0, dx1, dy0, dy1;
  if (!clipSpan(x, source->w, destination->w, &dx0, &dx1) || !clipSpan(y, source->h, destination->h, &dy0, &dy1))
    return;

  const Format16* s16 = format16(sf);
  const Format16* d16 = s16 ? format16(df) : nullptr;
  const BlendSlot* t = d16 ? blendTablesFor(sf, *s16, df, *d16, alpha) : nullptr;
  if (t != nullptr) {
    const int dFields[3] = {d16->ch[0].fields, d16->ch[1].fields, d16->ch[2].fields};
    for (int dy = dy0; dy < dy1; ++dy) {
      const Uint16* srow = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(source->pixels) +
                                                           (dy - y) * source->pitch);
      Uint16* drow = reinterpret_cast<Uint16*>(static_cast<Uint8*>(destination->pixels) + dy * destination->pitch);
      for (int dx = dx0; dx < dx1; ++dx) {
        Uint32 s = srow[dx - x];
        if (s == key) continue;
        Uint32 d = drow[dx];
        Uint32 out = d16->amask;
        for (int c = 0; c < 3; ++c)
          out |= t->out[c][fieldOf(s16->ch[c], s) * dFields[c] + fieldOf(d16->ch[c], d)];
        drow[dx] = static_cast<Uint16>(out);
      }
    }
    return;
  }

  for (int dy = dy0; dy < dy1; ++dy) {
    for (int dx = dx0; dx < dx1; ++dx) {
      Uint32 s = getPixel(source, dx - x, dy - y);
      if (s == key) continue;
      Uint8 sr, sg, sb, dr, dg, db;
      readRGB(s, sf, &sr, &sg, &sb);
      readRGB(getPixel(destination, dx, dy), df, &dr, &dg, &db);
      putPixel(destination, dx, dy,
               SDL_MapRGB(df, mixChannel(sr, dr, alpha), mixChannel(sg, dg, alpha), mixChannel(sb, db, alpha)));
    }
  }
}

void prepareTint(SDL_Surface* surface, Uint32 colour, float alpha) {
  if (surface == nullptr) return;
  const Format16* f = format16(surface->format);
  if (f == nullptr) return;
  Uint8 c[3];
  readRGB(colour, surface->format, &c[0], &c[1], &c[2]);
  tintTablesFor(surface->format, *f, c, alpha);
}

void prepareBlend(SDL_Surface* source, SDL_Surface* destination, float alpha) {
  if (source == nullptr || destination == nullptr) return;
  const Format16* s16 = format16(source->format);
  const Format16* d16 = s16 ? format16(destination->format) : nullptr;
  if (d16 != nullptr) blendTablesFor(source->format, *s16, destination->format, *d16, alpha);
}

namespace {
// True when a blit of image onto destination is a plain copy of rows: no colour key or alpha,
// the same true-colour format, and both surfaces' pixels at hand without locking.
bool blitIsRowCopy(const SDL_Surface* image, const SDL_Surface* destination) {
  const SDL_PixelFormat* a = image->format;
  const SDL_PixelFormat* b = destination->format;
  return (image->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) == 0 && a->palette == nullptr && b->palette == nullptr &&
         a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
         a->Bmask == b->Bmask && a->Amask == b->Amask && !SDL_MUSTLOCK(image) && !SDL_MUSTLOCK(destination) &&
         image->pixels != nullptr && destination->pixels != nullptr;
}
}  // namespace

void drawImage(SDL_Surface* image, SDL_Surface* destination, int x, int y) {
  if (image == nullptr || destination == nullptr) return;
  SDL_Rect to = makeRect(x, y, image->w, image->h);
  if (!blitIsRowCopy(image, destination)) {
    SDL_UpperBlit(image, nullptr, destination, &to);
    return;
  }
  // The background and the menu pages: the library's copy blit goes through its general blit
  // set-up for every call, while this is the same copy, clipped as it clips.
  const SDL_Rect& clip = destination->clip_rect;
  const int left = to.x - clip.x, top = to.y - clip.y;  // the image's corner, inside the clip
  int x0, x1, y0, y1;
  if (!clipSpan(left, image->w, clip.w, &x0, &x1) || !clipSpan(top, image->h, clip.h, &y0, &y1)) return;
  const int bpp = image->format->BytesPerPixel;
  const size_t rowBytes = static_cast<size_t>(x1 - x0) * bpp;
  for (int row = y0; row < y1; ++row) {
    const Uint8* from = static_cast<const Uint8*>(image->pixels) + (row - top) * image->pitch + (x0 - left) * bpp;
    Uint8* into = static_cast<Uint8*>(destination->pixels) + (row + clip.y) * destination->pitch + (x0 + clip.x) * bpp;
    std::memcpy(into, from, rowBytes);
  }
}

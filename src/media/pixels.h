// SPDX-License-Identifier: MIT
// Pixel-level helpers on SDL surfaces of 1 to 4 bytes per pixel: read and write one pixel,
// rectangles, the pure-green colour key, colour replacement, tinting and blended sprites.
// No helper locks a surface; all of them clip to the surface.
#pragma once
#include <SDL.h>

#include <cstdint>

// The colour of a pixel value of format: the palette's entry, or each channel's bits repeated to
// fill 8 bits. SDL_GetRGB is not used: classic SDL 1.2 reads channels this way, while sdl12-compat
// rounds them down (a 5-bit 4 reads 33 in one and 32 in the other), and the game's tints, glyph
// colours and image files must come out the same on both.
void readRGB(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b);
// The pixel value at (x, y); 0 outside the surface or for an unknown pixel size.
Uint32 getPixel(SDL_Surface* surface, int x, int y);
// Writes the low 1..4 bytes of value at (x, y); nothing outside the surface.
void putPixel(SDL_Surface* surface, int x, int y, Uint32 value);
// Writes count pixels, given as blue, green, red, unused bytes, into row y of surface from column 0,
// each the value SDL_MapRGB gives for it; pixels past the right edge and rows outside are ignored.
void putRowBgrx(SDL_Surface* surface, int y, const Uint8* bgrx, int count);
// An SDL_Rect with x, y truncated to signed 16 bits and w, h to unsigned 16 bits.
SDL_Rect makeRect(int x, int y, int w, int h);
// Fills the rectangle at (x, y), w by h, with the colour (r, g, b), clipped to surface.
void fillBox(SDL_Surface* surface, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b);
// Makes mapped pure green (0, 255, 0) see-through in blits from surface.
void setGreenColourKey(SDL_Surface* surface);
// Every pixel of rect whose value equals from becomes to.
void replaceColourInRect(SDL_Surface* surface, SDL_Rect rect, Uint32 from, Uint32 to);
// Mixes every pixel of rect toward colour (a pixel value of surface's format): each channel
// becomes p * (1 - alpha) + c * alpha in single precision, truncated, low 8 bits.
void tintRect(SDL_Surface* surface, SDL_Rect& rect, Uint32 colour, float alpha);
// Mixes the non-green pixels of source into destination at (x, y); alpha is the weight of what
// lies underneath (0 draws the sprite opaque, 1 leaves the destination as it was).
void blendSprite(SDL_Surface* source, SDL_Surface* destination, int x, int y, float alpha);
// Fill now the colour tables a tintRect on surface's format with colour and alpha, or a
// blendSprite from source's format onto destination's with alpha, will use (16-bit surfaces
// keep the last few), so the first frame that needs them costs no more than the next.
void prepareTint(SDL_Surface* surface, Uint32 colour, float alpha);
void prepareBlend(SDL_Surface* source, SDL_Surface* destination, float alpha);
// Blits the whole of image onto destination with its top-left corner at (x, y), honouring its
// colour key and clipping at the edges; a null image or destination draws nothing.
void drawImage(SDL_Surface* image, SDL_Surface* destination, int x, int y);

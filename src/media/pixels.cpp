// (stub)
#include "media/pixels.h"
Uint32 getPixel(SDL_Surface*, int, int) { return 0; }
void putPixel(SDL_Surface*, int, int, Uint32) {}
SDL_Rect makeRect(int x, int y, int w, int h) { SDL_Rect r; r.x = (Sint16)x; r.y = (Sint16)y; r.w = (Uint16)w; r.h = (Uint16)h; return r; }
void setGreenColourKey(SDL_Surface*) {}
void replaceColourInRect(SDL_Surface*, SDL_Rect, Uint32, Uint32) {}
void tintRect(SDL_Surface*, SDL_Rect&, Uint32, float) {}
void blendSprite(SDL_Surface*, SDL_Surface*, int, int, float) {}

// (stub)
#include "media/font.h"
Font::~Font() {}
void loadFont(Font&) {}
int glyphIndex(unsigned char) { return kGlyphSkip; }
void drawText(Font&, SDL_Surface*, int, int, const char*, int) {}

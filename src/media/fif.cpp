// (stub)
#include "media/fif.h"
void unpackFif(const char*) {}
bool loadFifImage(const char*, SDL_Surface**) { return false; }

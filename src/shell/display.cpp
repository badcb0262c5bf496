// (stub)
#include "shell/display.h"
SDL_Surface* screen = nullptr;
SDL_Rect fullScreenRect;
int displayScale = 1;
void presentFrame(SDL_Surface*) {}

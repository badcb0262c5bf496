// (stub)
#include "shell/input.h"
int buttonForKey(SDLKey) { return -1; }
bool handleTouchSample() { return false; }
void handleMouseMotion(const SDL_MouseMotionEvent&) {}
void handleMouseButtonUp(const SDL_MouseButtonEvent&) {}
void handleButtonDown(int) {}
void handleButtonUp(int) {}
void tapToWalk() {}
int32_t menuZoneAt(int32_t) { return -1; }

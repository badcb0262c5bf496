// The window: the video surface, the full-screen rectangle and the optional whole-number scale at
// which the 320 x 240 back buffer is shown. The game computes everything in 320 x 240.
#pragma once
#include <SDL.h>

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

extern SDL_Surface* screen;
extern SDL_Rect fullScreenRect;
// 1..4: the window is this many times 320 x 240.
extern int displayScale;

// Copies the back buffer to the screen (enlarged with nearest-neighbour pixels when scaled) and flips.
void presentFrame(SDL_Surface* backBuffer);

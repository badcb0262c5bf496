// The window: the video surface, the full-screen rectangle and the optional whole-number scale at
// which the 320 x 240 back buffer is shown. The game computes everything in 320 x 240; only this
// module knows that the window may be larger.
#pragma once
#include <SDL.h>

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kScreenDepth = 16;
constexpr int kMaxDisplayScale = 4;

extern SDL_Surface* screen;
// {0, 0, 320, 240}: the game's full-screen blits onto the back buffer use it, whatever the scale.
extern SDL_Rect fullScreenRect;
// 1..4: the window is this many times 320 x 240. Below 1 until chosen: openScreen then takes
// defaultDisplayScale().
extern int displayScale;
// Desktop builds: the screen covers the whole display (the picture keeps its scale, centred).
extern bool fullscreen;

// The video-mode call behind openScreen (SDL_SetVideoMode). Tests replace it to have the mode refused.
extern SDL_Surface* (*setVideoMode)(int width, int height, int bitsPerPixel, Uint32 flags);

// The largest whole scale (1..4) whose window fits the screen's width and about three quarters
// of its height, so a desktop window is neither a postage stamp nor taller than the screen; 1
// when the screen's size is unknown (0 or less).
int scaleForScreen(int screenWidth, int screenHeight);
// The scale when none was asked for: on desktops scaleForScreen of SDL's video information (SDL
// video must be up), on the consoles and in a page 1.
int defaultDisplayScale();

// Sets the 16-bit video mode at displayScale times 320 x 240 (SDL_HWSURFACE, and SDL_FULLSCREEN
// when fullscreen is set) into screen and sets fullScreenRect. False, with screen null, when the
// mode is refused. SDL video must be up.
bool openScreen();
// Switches between window and fullscreen at the same scale (F11 on desktops). False, with the
// screen as it was, when the switch is refused.
bool toggleFullscreen();
// Releases what openScreen made besides the video surface itself; called before SDL_Quit.
void closeScreen();
// Copies the back buffer to the screen (enlarged with nearest-neighbour pixels when scaled) and
// flips. Does nothing before openScreen succeeded or without a back buffer.
void presentFrame(SDL_Surface* backBuffer);
// Enlarges src into dst by a whole factor, pixel by pixel; both surfaces share one pixel format.
// Rows and columns beyond dst are clipped. Exposed for tests.
void enlargeSurface(SDL_Surface* src, SDL_Surface* dst, int factor);

// SPDX-License-Identifier: MIT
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
// Desktop builds: the screen covers the whole display, and the picture takes the largest whole
// scale that fits it, centred on black.
extern bool fullscreen;
// The display's own size, which fullscreen takes as its mode: read from SDL before the first mode
// is set, unless already given (the command line's --screen, for a handheld's launcher that
// knows better). 0 while unknown: fullscreen then keeps the window's size.
extern int displayWidth;
extern int displayHeight;
// Where the 320 x 240 picture lies on the screen now: the whole scale it is shown at and its
// top-left corner. A window shows it at displayScale from (0, 0).
extern int pictureScale;
extern int pictureLeft;
extern int pictureTop;

// The video-mode call behind openScreen (SDL_SetVideoMode). Tests replace it to have the mode refused.
extern SDL_Surface* (*setVideoMode)(int width, int height, int bitsPerPixel, Uint32 flags);

// The largest whole scale (1..4) whose window fits the screen's width and about three quarters
// of its height, so a desktop window is neither a postage stamp nor taller than the screen; 1
// when the screen's size is unknown (0 or less).
int scaleForScreen(int screenWidth, int screenHeight);
// The largest whole scale at which 320 x 240 fits a screen of this size, at least 1 (480 x 320: 1,
// 640 x 480 and 720 x 720: 2, 1280 x 720: 3, 1920 x 1080: 4).
int fullscreenScale(int screenWidth, int screenHeight);
// The scale when none was asked for: on desktops scaleForScreen of SDL's video information (SDL
// video must be up), on the consoles and in a page 1.
int defaultDisplayScale();

// Sets the 16-bit video mode into screen: displayScale times 320 x 240 (SDL_HWSURFACE), or with
// fullscreen set the display's own size when known (SDL_FULLSCREEN); sets fullScreenRect and where
// the picture lies. False, with screen null, when the mode is refused. SDL video must be up.
bool openScreen();
// Switches between window and fullscreen at the same scale (F11 on desktops). False, with the
// screen as it was, when the switch is refused.
bool toggleFullscreen();
// Releases what openScreen made besides the video surface itself; called before SDL_Quit.
void closeScreen();
// Copies the back buffer to the screen at the picture's place (enlarged with nearest-neighbour
// pixels when scaled, the rest of a larger screen black) and flips. Does nothing before openScreen succeeded or without a back buffer.
void presentFrame(SDL_Surface* backBuffer);
// Enlarges src into dst by a whole factor, pixel by pixel, its top-left corner at (left, top) of
// dst; both surfaces share one pixel format. Rows and columns beyond dst are clipped. Exposed for
// tests.
void enlargeSurface(SDL_Surface* src, SDL_Surface* dst, int factor, int left = 0, int top = 0);
// Brings a position on the screen back to the 320 x 240 picture: a point outside the picture (on
// the black around a fullscreen picture) becomes one just past its right or bottom edge, which no
// button or cell takes.
void screenToPicture(int& x, int& y);

// SPDX-License-Identifier: MIT
// The pointer that desktop builds draw over the game ("sprites/cursor.fif"), since the system's
// own is hidden: it shows where the mouse is while the mouse is in use and hides again when the
// mouse rests or the player turns to the keys or the gamepad.
#pragma once
#include <SDL.h>

#include <cstdint>

// The pointer hides this long after the mouse last moved or clicked.
constexpr uint32_t kPointerRestMs = 3000;

// The mouse moved or clicked at (x, y) of the window: the pointer shows there.
void pointerMoved(int32_t windowX, int32_t windowY);
// A key or gamepad button was used, or the mouse left the window: hidden until the mouse moves.
void hidePointer();
// True while the pointer shows: used less than kPointerRestMs ago and not hidden since.
bool pointerShown();
// Draws the pointer picture, pictureScale times larger, with its tip at the window position, onto
// target (the screen, after the frame was copied there). Nothing while hidden or without a picture.
void drawPointer(SDL_Surface* target);
// Hidden, and the enlarged picture released (before SDL_Quit, and between tests).
void resetPointer();

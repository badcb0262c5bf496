// SPDX-License-Identifier: MIT
// The frame renderer: splash, background, HUD, pieces, the get-ready and GO sequence, effects,
// menu and high-score overlays, composed on the back buffer and shown on the screen.
#pragma once
#include <SDL.h>

void renderFrame();
// Drawn over every frame just before it is shown (the line that says a replay is being watched);
// null otherwise.
extern void (*frameOverlay)(SDL_Surface* backBuffer);
// Draws every piece on the grid onto the back buffer, rows top to bottom: the frame's layer over
// the background and the HUD, and the kit's level editor's view of a level.
void drawPieces();
// Fills the hint veil's colour table for backBuffer now, so the opening of the first level with a
// hint costs its frames no more than the next.
void prepareVeil(SDL_Surface* backBuffer);

// SPDX-License-Identifier: MIT
// The browser's side of the shell, in the web build only: the loop run pass by pass from the
// browser's timer, and finished frames put on the page's canvas. A page cannot run a loop that
// never returns; everything else about a pass is the desktop's.
#pragma once
#include <SDL.h>

// Runs loopPass from the browser's timer, each time waiting until the next tick, frame or path
// search is due (as the desktop loop sleeps), and returns at once. After a quit request the passes
// stop and the page is told (Module.onGameEnded), since a page cannot close itself.
void runInBrowser();
// Puts the back buffer on the page's canvas (320 x 240; the page scales it), each channel widened
// as a desktop window shows a 16-bit picture.
void presentToCanvas(SDL_Surface* backBuffer);

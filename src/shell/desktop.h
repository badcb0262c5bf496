// SPDX-License-Identifier: MIT
// What desktop builds add to the loop's event handling: the drawn pointer's showing and hiding,
// F11 for fullscreen, and the gamepad's hat and stick. The handheld build never calls it.
#pragma once
#include <SDL.h>

// Looks at an event before the loop's own dispatch. True when the event was fully handled here
// and the dispatch must skip it (F11, hat and stick motion, window focus, a mouse motion that
// moved nothing).
bool handleDesktopEvent(const SDL_Event& event);

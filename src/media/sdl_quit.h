// SPDX-License-Identifier: MIT
// Whether SDL has been shut down for good. The exit handler quits SDL before the static objects
// (the game record, the sound player) are destroyed; what SDL gave them went with it, and their
// destructors must not call SDL again: sdl12-compat tears SDL 2 down in SDL_Quit, and a surface
// freed or an audio device closed afterwards crashes the ending program.
#pragma once

inline bool sdlHasQuit = false;

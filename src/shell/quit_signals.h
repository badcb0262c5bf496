// SPDX-License-Identifier: MIT
// SIGTERM and SIGINT as quit requests. The game's own handlers only set a flag, which the main
// loop reads at the start of a pass; nothing else happens inside a handler.
#pragma once

// Installs the handlers for SIGTERM and SIGINT, leaving a signal the parent set to be ignored
// ignored. Must run before SDL_Init, which then keeps them instead of installing its own (SDL's
// push a quit event from the handler and can deadlock on the event queue's lock).
void installQuitSignalHandlers();
// True when SIGTERM or SIGINT has arrived since the last call; clears the flag.
bool takeQuitSignal();

// SPDX-License-Identifier: MIT
// Watching a kept replay in the running game (desktop and web builds): the replay plays in a record
// of its own, in a scratch folder, at 1x, 2x or 4x with pause, under a line saying it is a replay;
// any menu press ends it. The player's game, files, settings and journal are as they were after.
#pragma once
#include <cstdint>
#include <string>

// Called by the score screen during a loop pass: watches the replay at path. On desktops it plays
// here, to its end or until the player ends it; in a page it starts once the pass is over
// (finishAskedWatching). While a session is itself played back, only keeps its journal in step.
void watchReplay(const std::string& path);
// How many of the replay's frames the last watching showed.
unsigned framesWatched();

// The steps of a watching, which a page runs from its timer, one per callback.
// True from the start of a watching until endWatching.
bool watching();
// Reads the player's steering, then runs one loop pass of the watched record or, paused or at its
// end, redraws the last picture. False once the player ended the watching: then call endWatching.
bool stepWatching();
// How long to wait before the next step, in milliseconds: the recorded wait shortened by the speed.
uint32_t msUntilNextWatchStep();
// Puts the player's game, folder, loop and journal back after a watching.
void endWatching();
#if MORVANE_WEB
// After each loop pass in a page: starts the watching the pass asked for (or, while the session is
// itself played back, ends the session's side of it as a desktop would have within the pass).
void finishAskedWatching();
#endif

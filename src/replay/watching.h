// SPDX-License-Identifier: MIT
// Watching a kept replay in the running game (desktop builds): the replay plays in a record of its
// own, in a scratch folder, at 1x, 2x or 4x with pause, under a line saying it is a replay; any
// menu press ends it. The player's game, files, settings and journal are as they were after.
#pragma once
#include <string>

// Plays the replay at path to its end or until the player ends it. Does nothing but keep the
// journal in step while a session is itself being played back. False when the file is refused.
bool watchReplay(const std::string& path);
// How many of the replay's frames the last watching showed.
unsigned framesWatched();

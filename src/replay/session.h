// SPDX-License-Identifier: MIT
// The recording of the running session (desktop and web builds; the consoles record nothing):
// started before the game record is built, so the journal holds every outside read from start-up
// on, together with the player's files as they were then. Makes replay files of it on demand.
#pragma once
#include <string>

#include "replay/replay_file.h"

// Starts recording, taking the player's files and the data checksum of the working directory.
// Does nothing in the handheld build.
void beginSessionRecording();
// True while the session is being recorded.
bool sessionRecorded();
// Where the current game record stands, in the run report's terms: its level, player 0's life and
// score, the ticks since start-up, and how the last run ended while its end is still shown.
ReplayEnding currentEnding();
// A replay of the session so far: what was played (kind, pack, start level) and where it ended.
Replay sessionReplay(uint8_t kind, const std::string& pack, int32_t startLevel, const ReplayEnding& ending);
// Writes the whole session so far to path (--record): a session replay stopped where it stands.
// False with error set when it cannot.
bool writeSessionRecording(const std::string& path, std::string& error);

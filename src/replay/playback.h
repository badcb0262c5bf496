// SPDX-License-Identifier: MIT
// Plays a recorded session again: a fresh game record built as at start-up, then the main loop's
// own passes with every outside read answered from the journal, until the journal runs out.
// The working directory must hold the data and the player's files the replay began with
// (placeReplayFiles); SDL's video must be up with a screen open.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "replay/replay_file.h"

// Writes the replay's saved player files into folder dir, and removes those it does not have.
bool placeReplayFiles(const Replay& replay, const std::string& dir);
// A fresh folder under $TMPDIR (or /tmp) holding a copy of the data play reads from dataDir
// (levelpacks.txt, maps/, sprites/) and the replay's player files: where a replay plays without
// touching the player's own files. "" when it cannot be made; removeReplayScratch removes it.
std::string makeReplayScratch(const Replay& replay, const std::string& dataDir);
void removeReplayScratch(const std::string& dir);

// The program-wide state a fresh process starts with: the generator, the run's globals, the
// loop's timers, the pointer and the touch sample.
void restoreStartUpState();

// The loop's settings as the replay was recorded with them: the busy loop and the pad's layout.
void useRecordedSettings(const Replay& replay);

struct PlaybackResult {
  ReplayEnding ending;  // where the game record stood when the journal ran out
  bool outOfStep = false;  // the game asked for a read the journal did not hold next
  uint32_t frames = 0;
};

// Plays replay to its end. afterFrame, when set, is called after every frame drawn with the frame's
// number (from 1) and the back buffer.
PlaybackResult playReplay(const Replay& replay, const std::function<void(uint32_t, SDL_Surface*)>& afterFrame);

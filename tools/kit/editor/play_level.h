// SPDX-License-Identifier: MIT
// Playing the edited level in the real game loop: the game's pass (input, tick, renderer) on the
// editor's window, from the get-ready opening with the hint, until the player leaves with Escape,
// wins, dies or closes the window.
#pragma once
#include "level_source.h"

#include <cstdint>

enum class PlayEnd { Left, Won, Died, Closed };
// How play ended, with the player's life and score at that moment.
struct PlayResult {
  PlayEnd end;
  int32_t life;
  int32_t score;
};

// Plays level in the current game record on the open screen (the game's picture in its top
// 320 x 240 times displayScale) and returns how play ended. Escape and the window's close button
// are the editor's; every other key, click and button is the game's. The editor loads its own
// view of the level again afterwards: play changes the game record, never the level.
PlayResult playLevel(const LevelSource& level);

// SPDX-License-Identifier: MIT
// How the last run ended (a death or a pack's end, its pack, level, score, place in the table and
// what took the last of the life), and the end-of-run screen desktop builds show before the table.
// What happens when a run ends is decided in levels/run.cpp; this file only keeps and draws it.
#pragma once
#include <cstdint>

#include "frontend/menu.h"

// A pack's end is "no maps" when not one of its maps could be loaded (a name in levelpacks.txt
// whose first map is missing).
enum RunEndKind : int32_t { RunEndDeath = 0, RunEndPackComplete = 1, RunEndPackHasNoMaps = 2 };

// What took the last of a player's life, as far as the game knows.
enum LifeLoss : int32_t { LifeLossUnknown = 0, LifeLossPurpleMushroom = 1, LifeLossStrike = 2 };

// The place of a result that did not enter the table.
constexpr int32_t kNotInTable = -1;
// The screen gives way to the table by itself after this long.
constexpr uint32_t kRunEndScreenMs = 5000;

class RunEndScreen {
 public:
  // The run is over: kind, the pack played (empty for random levels), the last level, the score,
  // the place it took in the table (0 is the first; kNotInTable), what took the last of the life,
  // and whether it was a practice run, which records nothing.
  void record(RunEndKind kind, const char* pack, int32_t level, int32_t score, int32_t place, int32_t lifeLoss,
              bool practice);
  // Draws the screen onto the back buffer, in the menu's panel.
  void drawRunEnd();

  // Set from the end of a run until a new game starts.
  uint8_t over = 0;
  // The screen is up (desktop builds), since shownAt.
  uint8_t shown = 0;
  uint32_t shownAt = 0;
  RunEndKind kind = RunEndDeath;
  char pack[kPackNameSize] = {};
  int32_t level = 0;
  int32_t score = 0;
  int32_t place = kNotInTable;
  int32_t lifeLoss = LifeLossUnknown;
  uint8_t practice = 0;
};

// SPDX-License-Identifier: MIT
// The control of a run: a new game, random and bonus levels, the step to the next level, and
// the restart of a map level for a score penalty.
#pragma once

#include <cstdint>

class EntPlayer;

// Set at program start; the first level set-up of the run clears it instead of restarting the
// get-ready sequence.
extern bool firstSetupFlag;

// Resets the run (level 0, score 0, life 100, random levels) and builds the first random level.
void startNewGame();
// Empties the field around the player and builds a normal random level or the pending bonus level.
void buildRandomLevel();
// The game tick's reaction to a won level.
void advanceLevel();
// Reloads the current map level for the restart penalty.
void restartLevel();
// Every run ends here (how: a RunEndKind, frontend/run_end.h): player's
// result is offered to the score table (a practice run's is only shown); desktop builds then show
// the end-of-run screen, the consoles open the menu on the scores at once.
void endRun(const EntPlayer& player, int32_t how);
// The end-of-run screen gives way to the menu on the scores: on B, Return, a click or a tap.
void leaveRunEndScreen();
// Each game tick: the end-of-run screen gives way by itself once it has been up long enough.
void runEndTimeout();

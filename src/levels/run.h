// The control of a run: a new game, random and bonus levels, the step to the next level, and
// the restart of a map level for a score penalty.
#pragma once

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
// The run is over (player died, or its pack has no further map): player's result is offered to
// the score table (a practice run's is only shown) and the menu opens on the scores.
void endRun(const EntPlayer& player);

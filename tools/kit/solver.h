// SPDX-License-Identifier: MIT
// The level solver of morvane-kit solve: a best-first search for a shortest move string that
// wins the level standing on the current game record's field. Reads the field; changes nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct SolveLimits {
  int64_t maxStates = 2000000000;
  int64_t maxBytes = int64_t(1) << 30;  // the search's own tables, not the whole program
  double maxSeconds = 0;                // 0: no time limit
};

struct SolveResult {
  enum Outcome { Solved, Unsolvable, GaveUp } outcome = Unsolvable;
  // What stopped a search that gave up: a limit of SolveLimits, or the progress callback.
  enum Limit { NoLimit, StateLimit, MemoryLimit, TimeLimit, Stopped } limit = NoLimit;
  std::string moves;       // U D L R, one press each; empty unless Solved
  int64_t states = 0;      // distinct states found
  int64_t peakBytes = 0;   // the most memory the search's tables held
};

// Searches over the positions the player acts from (a push, a meal, a smash, a hat put on), each
// act costing the presses of the walk to it and its own press, with the press rules of headless
// play (a press that empties the cell in its way steps into it). A state is the crate cells, the
// steel blocks, mushrooms and hats still in place, the player's cell, the purple power and the
// blue freeze. Wells are obstacles; butterflies are ignored, so a solution must be proved by
// playing it. Life is counted from the player's life on the record (a purple mushroom that would
// end it is never eaten). Unsolvable only when every state was searched.
// progress, when given, is called each time the count of states found reaches a multiple of
// kSolveProgressEvery, with that count; when it returns false the search stops and gives up there.
constexpr int64_t kSolveProgressEvery = 100000;
using SolveProgress = std::function<bool(int64_t states)>;
SolveResult solveLevel(const SolveLimits& limits, const SolveProgress& progress = nullptr);

// The search's lower bound on the presses that still win the level from the current field: never
// more than a shortest solution's length; 255 when no red or exit can be reached. For tests.
int solveLowerBound();

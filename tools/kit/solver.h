// The level solver of morvane-kit solve: a breadth-first search for a shortest move string that
// wins the level standing on the current game record's field. Reads the field; changes nothing.
#pragma once
#include <cstdint>
#include <string>

struct SolveResult {
  enum Outcome { Solved, Unsolvable, GaveUp } outcome = Unsolvable;
  std::string moves;    // U D L R, one press each; empty unless Solved
  int64_t states = 0;   // distinct states visited
};

// Searches over player cell, crate cells, the steel blocks, mushrooms and hats still in place,
// the purple power and the blue freeze, with the press rules of headless play (a press that
// empties the cell in its way steps into it). Wells are obstacles; butterflies are ignored, so a
// solution must be proved by playing it. Life is counted from the player's life on the record (a
// purple mushroom that would end it is never eaten). Gives up after maxStates states.
SolveResult solveLevel(int64_t maxStates);

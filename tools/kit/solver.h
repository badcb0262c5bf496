// The level solver of morvane-kit solve: a breadth-first search for a shortest move string that
// wins the level standing on the current game record's field. Reads the field; changes nothing.
#pragma once
#include <cstdint>
#include <functional>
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
// progress, when given, is called each time the count of states found reaches a multiple of
// kSolveProgressEvery, with that count; when it returns false the search stops and gives up there.
constexpr int64_t kSolveProgressEvery = 100000;
using SolveProgress = std::function<bool(int64_t states)>;
SolveResult solveLevel(int64_t maxStates, const SolveProgress& progress = nullptr);

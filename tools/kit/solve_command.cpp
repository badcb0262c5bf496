// morvane-kit solve: loads a level as run does, searches it breadth-first for a shortest winning
// move string, and plays what it found through the game to say whether it really wins.
#include "solve_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cli.h"
#include "headless_level.h"
#include "run_command.h"
#include "solver.h"

namespace {
const Help kSolveHelp = {
    "solve LEVEL [--max-states N]",
    "  searches LEVEL (as for run) breadth-first for a shortest move string that wins it and prints\n"
    "  \"solution: MOVES\", its length, the states searched and whether playing it with run (seed 1,\n"
    "  GP2X) wins the level (butterflies are not searched, so only that replay proves it). Otherwise\n"
    "  prints \"unsolvable\" or \"gave up after N states\" (default N 1000000). Status 0 when a\n"
    "  solution was found, 3 when none was, 1 with one line for a bad file."};
constexpr int kDefaultMaxStates = 1000000;
}  // namespace

int solveCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kSolveHelp);
  if (argc != 3 && argc != 5) return usageError(kSolveHelp);
  int maxStates = kDefaultMaxStates;
  if (argc == 5) {
    if (std::string(argv[3]) != "--max-states") return usageError(kSolveHelp);
    if (!parseCount(argv[4], 1, 50000000, &maxStates)) return fail("--max-states takes a whole number 1..50000000");
  }
  const std::string level = argv[2];
  // The proof reads the level again from inside the scratch directory.
  std::error_code ec;
  const std::string again = level == "random" ? level : std::filesystem::absolute(level, ec).string();
  std::string error;
  ScratchDir scratch;
  std::unique_ptr<HeadlessRun> run;
  if (!startHeadlessLevel(level, 1, false, scratch, run, error)) return fail(error);

  const SolveResult result = solveLevel(maxStates);
  if (result.outcome == SolveResult::GaveUp) {
    std::printf("gave up after %lld states\n", static_cast<long long>(result.states));
    return 3;
  }
  if (result.outcome == SolveResult::Unsolvable) {
    std::printf("unsolvable (%lld states)\n", static_cast<long long>(result.states));
    return 3;
  }
  // The proof: the same level played afresh from the found moves.
  run.reset();
  if (!startHeadlessLevel(again, 1, false, scratch, run, error)) return fail(error);
  playMoves(*run, result.moves);
  std::printf("solution: %s\nmoves: %zu\nstates: %lld\nverified: %s\n", result.moves.c_str(), result.moves.size(),
              static_cast<long long>(result.states), run->report().complete ? "yes" : "no");
  return 0;
}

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
    "solve LEVEL [--max-states N] [--life N] [--score N] [--progress]",
    "  searches LEVEL (as for run) breadth-first for a shortest move string that wins it and prints\n"
    "  \"solution: MOVES\", its length, the states searched and whether playing it with run (seed 1,\n"
    "  GP2X) wins the level (butterflies are not searched, so only that replay proves it). Otherwise\n"
    "  prints \"unsolvable\" or \"gave up after N states\" (default N 1000000). --life and --score\n"
    "  give the player the life (default 100) and score carried in from earlier levels; a press that\n"
    "  would bring life to 0 is never taken. --progress prints \"searched: N states\" on standard\n"
    "  error every 100000 states (at most about a second apart). Status 0 when a solution was\n"
    "  found, 3 when none was, 1 with one line for a bad file."};
constexpr int kDefaultMaxStates = 1000000;
}  // namespace

int solveCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kSolveHelp);
  if (argc < 3) return usageError(kSolveHelp);
  int maxStates = kDefaultMaxStates;
  CarriedIn carried;
  SolveProgress progress;
  std::string error;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--progress") {
      progress = [](int64_t states) {
        std::fprintf(stderr, "searched: %lld states\n", static_cast<long long>(states));
        return true;
      };
      continue;
    }
    if (i + 1 == argc) return usageError(kSolveHelp);
    const char* value = argv[++i];
    if (option == "--max-states") {
      if (!parseCount(value, 1, 50000000, &maxStates)) return fail("--max-states takes a whole number 1..50000000");
    } else if (!carriedOption(option, value, carried, error)) {
      return usageError(kSolveHelp);
    }
    if (!error.empty()) return fail(error);
  }
  const std::string level = argv[2];
  // The proof reads the level again from inside the scratch directory.
  std::error_code ec;
  const std::string again = level == "random" ? level : std::filesystem::absolute(level, ec).string();
  ScratchDir scratch;
  std::unique_ptr<HeadlessRun> run;
  if (!startHeadlessLevel(level, 1, false, carried, scratch, run, error)) return fail(error);

  const SolveResult result = solveLevel(maxStates, progress);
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
  if (!startHeadlessLevel(again, 1, false, carried, scratch, run, error)) return fail(error);
  playMoves(*run, result.moves);
  std::printf("solution: %s\nmoves: %zu\nstates: %lld\nverified: %s\n", result.moves.c_str(), result.moves.size(),
              static_cast<long long>(result.states), run->report().complete ? "yes" : "no");
  return 0;
}

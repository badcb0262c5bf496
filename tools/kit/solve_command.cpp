// SPDX-License-Identifier: MIT
// morvane-kit solve: loads a level as run does, searches it for a shortest winning move string
// within its limits, and plays what it found through the game to say whether it really wins.
#include "solve_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "cli.h"
#include "headless_level.h"
#include "run_command.h"
#include "solver.h"

namespace {
// Loads the level into the game, searches it and replays the moves found on a second, fresh start.
// solveLevel is given no level: it reads the field and the player's life from the running game, so
// startHeadlessLevel must succeed before it. Both starts use the same seed, console and carried
// values, without which the replay could be of a different level.
const Help kSolveHelp = {
    "solve LEVEL [--max-states N] [--max-memory MB] [--max-seconds S] [--life N] [--score N] [--progress]",
    "  searches LEVEL (as for run) for a shortest move string that wins it and prints \"solution:\n"
    "  MOVES\", its length, the states searched and whether playing it with run (seed 1, GP2X) wins\n"
    "  the level (butterflies are not searched, so only that replay proves it). Otherwise prints\n"
    "  \"unsolvable (N states)\" when every state was searched, or \"gave up after N states: \" and\n"
    "  the limit that stopped it: --max-states (default none), --max-memory (the search's tables;\n"
    "  default a quarter of the machine's memory, at most 1024 MB) or --max-seconds (default none).\n"
    "  --life and --score give the player the life (default 100) and score carried in from earlier\n"
    "  levels; a press that would bring life to 0 is never taken. --progress prints \"searched: N\n"
    "  states\" on standard error every 100000 states. Status 0 when a solution was found, 3 when\n"
    "  none was, 1 with one line for a bad file."};

// A quarter of the machine's memory, at most 1 GB: most of a small machine stays free.
int defaultMaxMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 when it cannot tell, and then a fixed 256 MB is used.
  if (pages <= 0 || pageSize <= 0) return 256;
  // Widened before multiplying, since long may have 32 bits. 524288 pages of 4096 bytes are 2 GB,
  // which gives 512.
  const int64_t quarter = static_cast<int64_t>(pages) * pageSize / 4 / (1024 * 1024);
  // The floor of 16 is also the least --max-memory accepts; 8 GB would give 2048 and is cut to
  // 1024.
  return static_cast<int>(std::max<int64_t>(16, std::min<int64_t>(quarter, 1024)));
}

std::string limitText(const SolveResult& result, const SolveLimits& limits) {
  switch (result.limit) {
    case SolveResult::StateLimit:
      return "state limit " + std::to_string(limits.maxStates);
    case SolveResult::MemoryLimit:
      return "memory limit " + std::to_string(limits.maxBytes >> 20) + " MB";
    case SolveResult::TimeLimit:
      return "time limit " + std::to_string(static_cast<int>(limits.maxSeconds)) + " s";
    // Covers Stopped, which the search sets when the progress callback returns false.
    default:
      return "stopped";
  }
}
}  // namespace

int solveCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kSolveHelp);
  if (argc < 3) return usageError(kSolveHelp);
  // 0 stands for not given, which parseCount's minimum of 1 keeps distinct; SolveLimits then keeps
  // its own default.
  int maxStates = 0;
  int maxMegabytes = defaultMaxMegabytes();
  int maxSeconds = 0;
  CarriedIn carried;
  SolveProgress progress;
  std::string error;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--progress") {
      progress = [](int64_t states) {
        std::fprintf(stderr, "searched: %lld states\n", static_cast<long long>(states));
        // Returning false here would end the search.
        return true;
      };
      // --progress has no value, so it must skip the code below, which would take the next
      // argument as one.
      continue;
    }
    if (i + 1 == argc) return usageError(kSolveHelp);
    const char* value = argv[++i];
    if (option == "--max-states") {
      if (!parseCount(value, 1, 2000000000, &maxStates)) return fail("--max-states takes a whole number 1..2000000000");
    } else if (option == "--max-memory") {
      if (!parseCount(value, 16, 1 << 20, &maxMegabytes)) return fail("--max-memory takes megabytes 16..1048576");
    } else if (option == "--max-seconds") {
      if (!parseCount(value, 1, 1000000, &maxSeconds)) return fail("--max-seconds takes a whole number 1..1000000");
    } else if (!carriedOption(option, value, carried, error)) {
      return usageError(kSolveHelp);
    }
    if (!error.empty()) return fail(error);
  }
  const std::string level = argv[2];
  // The proof reads the level again from inside the scratch directory.
  std::error_code ec;
  // Made absolute before ScratchDir exists, while a relative path still resolves from the caller's
  // directory. "random" is a keyword, not a path, and stays as it is.
  const std::string again = level == "random" ? level : std::filesystem::absolute(level, ec).string();
  ScratchDir scratch;
  std::unique_ptr<HeadlessRun> run;
  if (!startHeadlessLevel(level, 1, false, carried, scratch, run, error)) return fail(error);

  SolveLimits limits;
  if (maxStates > 0) limits.maxStates = maxStates;
  // Widened before the shift: 4096 MB is 2^32 bytes, too much for an int.
  limits.maxBytes = static_cast<int64_t>(maxMegabytes) << 20;
  // 0 turns the clock check in the search off.
  limits.maxSeconds = maxSeconds;
  const SolveResult result = solveLevel(limits, progress);
  if (result.outcome == SolveResult::GaveUp) {
    std::printf("gave up after %lld states: %s\n", static_cast<long long>(result.states),
                limitText(result, limits).c_str());
    // 3 keeps "no solution found" apart from the failures reported through fail.
    return 3;
  }
  if (result.outcome == SolveResult::Unsolvable) {
    std::printf("unsolvable (%lld states)\n", static_cast<long long>(result.states));
    return 3;
  }
  // The proof: the same level played afresh from the found moves.
  run.reset();
  if (!startHeadlessLevel(again, 1, false, carried, scratch, run, error)) return fail(error);
  // The search treats butterfly cells as empty, so this replay in the real game can end
  // differently from what it predicted.
  playMoves(*run, result.moves);
  std::printf("solution: %s\nmoves: %zu\nstates: %lld\nverified: %s\n", result.moves.c_str(), result.moves.size(),
              static_cast<long long>(result.states), run->report().complete ? "yes" : "no");
  // The status reports that a solution was found; the replay's outcome is only in the "verified"
  // line.
  return 0;
}

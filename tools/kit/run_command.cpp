// SPDX-License-Identifier: MIT
// morvane-kit run: a level (random, picture, plain map text or scrambled map) played headless from a
// move string, and the stable text report of where it ended.
#include "run_command.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "cli.h"
#include "headless_level.h"

namespace {
// Checks the whole command line and the move string before any level starts, then plays the moves
// and prints one report. validMoves has to pass first, because playMoves takes every character
// other than U, D, L and R as a wait. formatReport only builds the text, and runCommand prints it.
const Help kRunHelp = {
    "run LEVEL [--moves MOVES] [--seed N] [--console gp2x|wiz] [--life N] [--score N]",
    "  plays LEVEL headless with the game's own code: \"random\" for a random level, FILE.mrl for a\n"
    "  scrambled map, any other FILE for a picture or a plain map text. MOVES: U D L R press a\n"
    "  direction (held until the step is done), . waits one step's time. The run stops when the level\n"
    "  is won or the player dies. N (default 1) seeds the random generator; every clock is faked, so\n"
    "  the same LEVEL, MOVES, N and console always give the same report. --life and --score give the\n"
    "  player the life (default 100) and score (default 0) carried in from earlier levels. Field\n"
    "  legend: . empty, @ player, o crate, # steel block, r p b g n e red, purple, blue, golden,\n"
    "  numbered and exit mushrooms, w well, 1..6 a hat of that kind, f butterfly."};

const char* yesNo(bool b) { return b ? "yes" : "no"; }
}  // namespace

bool validMoves(const std::string& moves, std::string& error) {
  for (size_t i = 0; i < moves.size(); ++i) {
    // strchr also matches the string's own terminator, so a null character inside MOVES needs the
    // second test to be refused.
    if (!std::strchr("UDLR.", moves[i]) || moves[i] == '\0') {
      error = "bad move '" + std::string(1, moves[i]) + "' at position " + std::to_string(i + 1) +
              " of MOVES (use U D L R and .)";
      return false;
    }
  }
  return true;
}

void playMoves(HeadlessRun& run, const std::string& moves) {
  for (char c : moves) {
    // Tested before each character, so whatever follows the winning or fatal move is never passed
    // to the run.
    if (run.over()) return;
    switch (c) {
      case 'U': run.press(Up); break;
      case 'D': run.press(Down); break;
      case 'L': run.press(Left); break;
      case 'R': run.press(Right); break;
      default: run.idle(); break;
    }
  }
}

std::string formatReport(const HeadlessReport& r) {
  // Holds only the fixed lines, and snprintf cuts rather than overruns; the field rows are
  // appended to the string, so their size is not bound by it.
  char text[512];
  std::snprintf(text, sizeof text,
                "level complete: %s\ndead: %s\nlife: %d\nscore: %d\npurple: %s\nhat: %d\nplayer: %d %d\n"
                "moves made: %d\nmoves refused: %d\nticks: %d\nfield:\n",
                yesNo(r.complete), yesNo(r.dead), r.life, r.score, yesNo(r.purple), r.hatKind, r.playerX,
                r.playerY, r.movesMade, r.movesRefused, r.ticks);
  std::string out = text;
  for (const std::string& row : r.field) out += row + "\n";
  return out;
}

int runCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kRunHelp);
  if (argc < 3) return usageError(kRunHelp);
  std::string level = argv[2], moves, error;
  int seed = 1;
  bool wiz = false;
  CarriedIn carried;
  // Every option here takes a value, so the loop steps by two and an option left without one gets
  // the usage text. A repeated --moves, --seed or --console replaces the earlier one.
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc) return usageError(kRunHelp);
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--moves") {
      moves = value;
    } else if (option == "--seed") {
      if (!parseCount(value, 0, 2147483647, &seed)) return fail("--seed takes a whole number 0..2147483647");
    } else if (option == "--console") {
      if (std::strcmp(value, "gp2x") != 0 && std::strcmp(value, "wiz") != 0)
        return fail("--console takes gp2x or wiz");
      wiz = std::strcmp(value, "wiz") == 0;
    } else if (!carriedOption(option, value, carried, error)) {
      return usageError(kRunHelp);
    }
    // Inside the loop only carriedOption can fill error: it accepted the option's name but not its
    // value.
    if (!error.empty()) return fail(error);
  }
  if (!validMoves(moves, error)) return fail(error);

  // Declared before run so that it is destroyed after it; the level goes before its directory
  // object.
  ScratchDir scratch;
  std::unique_ptr<HeadlessRun> run;
  if (!startHeadlessLevel(level, static_cast<uint32_t>(seed), wiz, carried, scratch, run, error)) return fail(error);
  playMoves(*run, moves);
  std::fputs(formatReport(run->report()).c_str(), stdout);
  // The status is 0 however the level ended; a death or an unfinished level shows only in the
  // report.
  return 0;
}

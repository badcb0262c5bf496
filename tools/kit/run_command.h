// SPDX-License-Identifier: MIT
// morvane-kit run: plays a level headless with the game's own code and prints the report.
#pragma once
#include <string>

#include "shell/headless.h"

// The run command; argv[1] is "run". Returns the process status.
int runCommand(int argc, char** argv);
// Checks a move string (U D L R and .); false with the first bad character named in error.
bool validMoves(const std::string& moves, std::string& error);
// Plays moves on run: U D L R press a direction, '.' waits one step's time. Stops when the run is over.
void playMoves(HeadlessRun& run, const std::string& moves);
// The report as the kit prints it (documented in docs/levels.md; keep it stable).
std::string formatReport(const HeadlessReport& report);

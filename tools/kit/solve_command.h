// SPDX-License-Identifier: MIT
// morvane-kit solve: a shortest move string that wins a level, proved by playing it headless.
#pragma once

// The solve command; argv[1] is "solve". Returns the process status.
int solveCommand(int argc, char** argv);

// SPDX-License-Identifier: MIT
// morvane-kit scores: the high-score table of a data folder as text.
#pragma once

// The scores command; argv[1] is "scores". Returns the process status.
int scoresCommand(int argc, char** argv);

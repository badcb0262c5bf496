// SPDX-License-Identifier: MIT
// morvane-kit edit: the level editor's command line, the game data it draws with and the scratch
// directory the game record lives in while the window is open.
#pragma once

// The edit command; argv[1] is "edit". Returns the process status.
int editCommand(int argc, char** argv);

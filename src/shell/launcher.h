// SPDX-License-Identifier: MIT
// Leaving the game: the exit handler shuts SDL down and replaces the process by the console's
// launcher. Without a launcher (a desktop) the exec fails and the process ends normally.
#pragma once

extern const char* const kLauncherDir;
extern const char* const kLauncherPath;
// Where the exit handler goes; the console's folder and launcher unless a test points them elsewhere.
extern const char* launcherDir;
extern const char* launcherPath;

// The exit handler, registered with atexit once SDL is up: SDL_Quit, chdir to launcherDir, execl
// of launcherPath. Returns only when the exec fails.
void exitToLauncher();

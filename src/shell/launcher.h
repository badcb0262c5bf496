// Leaving the game: the exit handler shuts SDL down and replaces the process by the console's
// launcher. Without a launcher (a desktop) the exec fails and the process ends normally.
#pragma once

extern const char* const kLauncherDir;
extern const char* const kLauncherPath;

// Registered with atexit once SDL is up.
void exitToLauncher();

// SPDX-License-Identifier: MIT
// The exit handler: hands the console back to its launcher. It runs at normal process exit, after
// the loop has returned or after a refused video mode, and before the static objects go.
#include "shell/launcher.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "shell/display.h"

const char* const kLauncherDir = "/usr/gp2x";
const char* const kLauncherPath = "/usr/gp2x/gp2xmenu";
const char* launcherDir = kLauncherDir;
const char* launcherPath = kLauncherPath;

void exitToLauncher() {
  closeScreen();
  SDL_Quit();
  // Without the folder the exec below fails as well, and the process simply ends.
  if (chdir(launcherDir) != 0) {
  }
  // A successful exec never returns to flush what the game wrote.
  std::fflush(nullptr);
  execl(launcherPath, launcherPath, static_cast<char*>(nullptr));
}

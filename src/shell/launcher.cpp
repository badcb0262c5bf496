// (stub)
#include "shell/launcher.h"
const char* const kLauncherDir = "/usr/gp2x";
const char* const kLauncherPath = "/usr/gp2x/gp2xmenu";
void exitToLauncher() {}

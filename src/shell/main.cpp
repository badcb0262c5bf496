// SPDX-License-Identifier: MIT
// The program's entry: the three static objects the game lives in, built in this order before
// main runs (path-search work area, sound player, game record), then the command line and the loop.
#include <cstdio>
#include <string>

#include "core/game.h"
#include "media/sound.h"
#include "player/path_search.h"
#include "replay/session.h"
#include "shell/display.h"
#include "shell/loop.h"
#include "shell/options.h"
#include "shell/quit_signals.h"

// One translation unit fixes their construction order; none of them needs the video mode.
// SIGTERM and SIGINT become a quit request from here on, while the sprites load as well.
static const bool quitSignalsInstalled = (installQuitSignalHandlers(), true);
// Desktop and web builds record every outside read from here on, the game record's own included.
static const bool sessionRecording = (beginSessionRecording(), true);
static PathSearch thePathSearch;
static SoundPlayer theSoundPlayer;
static Game theGame;

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) return kUsageExitStatus;
  if (options.help) {
    printHelp();
    return 0;
  }
  displayScale = options.scale;
  fullscreen = options.fullscreen;
  displayWidth = options.screenWidth;
  displayHeight = options.screenHeight;
  busyLoop = options.busyLoop;
  const int status = runGame();
  if (options.recordPath) {
    std::string error;
    if (!writeSessionRecording(options.recordPath, error))
      std::fprintf(stderr, "%s: %s\n", options.recordPath, error.c_str());
  }
  return status;
}

// SPDX-License-Identifier: MIT
// The edited level handed to the game's own loader through a scrambled map file.
#include "editor/level_in_game.h"

#include <sys/stat.h>

#include "core/game.h"
#include "levels/map.h"
#include "levels/run.h"

namespace {
constexpr const char* kPack = "edit";
constexpr const char* kMapPath = "maps/edit1.mrl";
}  // namespace

bool loadLevelIntoGame(const LevelSource& level) {
  mkdir("maps", 0755);
  const bool written = writeMapFile(kMapPath, writeMapText(level));

  Game& g = game();
  // A new run resets the player (life, score, hat, death) before the map places it.
  startNewGame();
  g.packName = kPack;
  g.levelNumber = 1;
  g.menu.practiceRun = 1;
  loadMapLevel();
  // The level begins at its opening: no splash, no menu (a map that could not be written ends the
  // run at once and opens the menu on the scores).
  g.splashStart = -1;
  g.menu.open = 0;
  g.highScores.shown = 0;
  return written;
}

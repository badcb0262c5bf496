// The edited level handed to the game's own loader through a scrambled map file.
#include "editor/level_in_game.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/game.h"
#include "levels/map.h"
#include "levels/run.h"
#include "levels/scramble.h"

namespace {
constexpr const char* kPack = "edit";
constexpr const char* kMapPath = "maps/edit1.mrl";
}  // namespace

bool loadLevelIntoGame(const LevelSource& level) {
  std::string bytes = writeMapText(level);
  scrambleBytes(bytes, MORVANE_MAP_SCRAMBLE_KEY);
  mkdir("maps", 0755);
  bool written = false;
  if (FILE* file = std::fopen(kMapPath, "wb")) {
    written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fclose(file) == 0 && written;
  }
  if (!written) std::remove(kMapPath);

  Game& g = game();
  // A new run resets the player (life, score, hat, death) before the map places it.
  startNewGame();
  g.packName = kPack;
  g.levelNumber = 1;
  g.menu.practiceRun = 1;
  g.menu.open = 0;
  g.highScores.shown = 0;
  g.splashStart = -1;
  loadMapLevel();
  g.menu.open = 0;
  g.highScores.shown = 0;
  return written;
}

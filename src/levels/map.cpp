// SPDX-License-Identifier: MIT
// The map loader: the scrambled map file goes through the plain working copy "temp.dat", which is
// left empty after every load (a private file in the system's temporary folder where the game's
// folder cannot be written); each cell code becomes a piece from the fixed pools, and the hint
// is wrapped for the get-ready banner. A missing map ends the run.
#include "levels/map.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "levels/hint.h"
#include "levels/map_text.h"
#include "levels/run.h"
#include "levels/scramble.h"
#include "levels/setup.h"
#include "util/clock.h"

namespace {
constexpr const char* kWorkingCopy = "temp.dat";

void placeCell(const MapText& map, int index) {
  Game& g = game();
  const int32_t x = index / kGridRows, y = index % kGridRows;
  const int32_t code = map.code[index];
  switch (code) {
    case MapPushableBox:
    case MapFixedBox:
      g.placeFromPool(g.boxes, g.boxCount, x, y, [code](EntBox& b) { b.setUpBox(code == MapPushableBox ? 1 : 0); });
      break;
    case MapButterfly:
      g.placeFromPool(g.butterflies, g.butterflyCount, x, y,
                      [&](EntButterfly& b) { b.setUpButterfly(map.route[index]); });
      break;
    case MapPlayer: {
      // The player stands in one cell only: a second player code moves it on and leaves the
      // earlier cell empty, so no cell points at a player that is not there.
      EntPlayer& p = g.player(0);
      if (g.cellAt(p.x, p.y).occupant == &p) g.cellAt(p.x, p.y).occupant = nullptr;
      p.setPosition(x, y);
      g.cellAt(x, y).occupant = &p;
      break;
    }
    case MapWell:
      g.placeFromPool(g.wells, g.wellCount, x, y, [](EntWell& w) { w.setUpWell(1); });
      break;
    case MapBlueMushroom:
      placeStalkedMushroom(x, y, VarietyB);
      break;
    case MapRedMushroom:
      placeStalkedMushroom(x, y, VarietyR);
      break;
    case MapPurpleMushroom:
      placeStalkedMushroom(x, y, VarietyP);
      break;
    case MapGoldenMushroom:
      placeStalkedMushroom(x, y, VarietyS);
      break;
    case MapNumberedMushroom:
      spawnNumberedMushroom(x, y, map.value[index]);
      break;
    default:
      if (int32_t kind = hatKindForCode(code))
        g.placeFromPool(g.hats, g.hatCount, x, y, [kind](EntHat& h) { h.setUpHat(kind); });
      break;  // any other code leaves the cell empty
  }
}

void emptyFieldAndPools() {
  Game& g = game();
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) g.cellAt(x, y).occupant = nullptr;
  emptyPiecePools();
}

void formatMapPath(char* path, size_t size, const char* pack, int32_t level) {
  std::snprintf(path, size, "maps/%s%i.mrl", pack, static_cast<int>(level));
}
}  // namespace

bool currentMapExists() { return mapExists(game().packName.c_str(), game().levelNumber); }

bool mapExists(const char* pack, int32_t level) {
  char path[64];
  formatMapPath(path, sizeof path, pack, level);
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

void endPackRun() {
  Game& g = game();
  repaintGridImage();
  g.player(0).moving = 0;
  emptyFieldAndPools();
  std::memset(g.levelHint, 0, sizeof g.levelHint);
  std::memset(hintLines, 0, sizeof hintLines);
  endRun(g.player(0), g.levelSource == 1 ? RunEndPackComplete : RunEndPackHasNoMaps);
}

void loadMapLevel() {
  Game& g = game();
  char path[64];
  formatMapPath(path, sizeof path, g.packName.c_str(), g.levelNumber);
  // A pack without this map ends here (its first map missing, or one gone while playing).
  if (!currentMapExists()) {
    endPackRun();
    return;
  }
  repaintGridImage();
  g.player(0).moving = 0;
  emptyFieldAndPools();
  std::memset(g.levelHint, 0, sizeof g.levelHint);
  char privatePath[PATH_MAX] = "";
  const char* working = kWorkingCopy;
  if (!scrambleCopy(path, kWorkingCopy, MORVANE_MAP_SCRAMBLE_KEY))
    working = scrambleCopyToPrivateFile(path, MORVANE_MAP_SCRAMBLE_KEY, privatePath) ? privatePath : nullptr;
  if (FILE* plain = working ? std::fopen(working, "rb") : nullptr) {
    // Kept out of the stack and the heap: a level load allocates nothing.
    static MapText map;
    readMapText(plain, map);
    std::fclose(plain);
    for (int i = 0; i < kCellCount; ++i) placeCell(map, i);
    static_assert(sizeof map.hint <= sizeof g.levelHint, "the hint fits the level's hint");
    // Control bytes are no part of a hint; each '^' stands for a space.
    size_t kept = 0;
    for (size_t i = 0; i < sizeof map.hint && map.hint[i]; ++i) {
      const unsigned char c = static_cast<unsigned char>(map.hint[i]);
      if (hintByteAllowed(c)) g.levelHint[kept++] = c == '^' ? ' ' : static_cast<char>(c);
    }
  }
  wrapHint();
  if (working == privatePath)
    std::remove(privatePath);
  else
    blankFile(kWorkingCopy);

  if (firstSetupFlag) {
    firstSetupFlag = false;
  } else {
    g.readyStartTicks = static_cast<int32_t>(ticksNow());
    g.levelStarted = 0;
  }
  g.levelSource = 1;
  g.levelStartScore = g.player(0).score;
  g.menu.mapLevelLoaded();
}


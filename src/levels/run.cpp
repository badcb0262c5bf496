// The control of a run: a new game, random and bonus levels built around the player, the step
// to the next level when one is won, and the restart of a map level for a score penalty.
#include "levels/run.h"

#include <cstring>

#include "core/game.h"
#include "frontend/menu.h"
#include "levels/map.h"
#include "levels/setup.h"
#include "util/clock.h"
#include "util/random.h"

bool firstSetupFlag = true;

namespace {
// The mole level's Exit waits in the middle of the bottom row.
constexpr int32_t kMoleExitX = 8;
constexpr int32_t kMoleExitY = 10;

// Empties every cell that does not hold a player; the players keep their cells.
void clearFieldAroundPlayers() {
  Game& g = game();
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      Cell& c = g.cellAt(x, y);
      if (c.occupant && c.occupant->kind != KindPlayer) c.occupant = nullptr;
    }
  }
}

bool playerZeroOnField() {
  Game& g = game();
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y)
      if (g.cellAt(x, y).occupant == &g.player(0)) return true;
  return false;
}

// Takes the next mushroom entry as an Exit in (x, y).
void addExit(GridPos cell) {
  Game& g = game();
  if (g.mushroomCount >= kPoolSize || cell.x < 0) return;
  EntMushroom& m = g.mushrooms[g.mushroomCount];
  m.setPosition(cell.x, cell.y);
  m.setUpMushroom(Exit);
  g.cellAt(cell.x, cell.y).occupant = &m;
  ++g.mushroomCount;
}

// Where the mole level's Exit goes: its fixed cell, or, when a player stands there, the nearest
// empty cell of the bottom row, so the player is never overwritten and the Exit stays reachable.
GridPos moleExitCell() {
  Game& g = game();
  for (int offset = 0; offset <= kMoleExitX; ++offset) {
    const int32_t candidates[2] = {kMoleExitX - offset, kMoleExitX + offset};
    for (int32_t x : candidates) {
      if (x < 0 || x >= kGridColumns) continue;
      if (!g.cellAt(x, kMoleExitY).occupant) return GridPos(x, kMoleExitY);
    }
  }
  return randomEmptyCell();
}

void placeButterflies() {
  Game& g = game();
  // A fresh draw before every butterfly: none with chance 1/5, four with chance 24/625.
  for (int32_t i = 0;; ++i) {
    int32_t r = randomRange(0, 5);
    if (!(i < r)) break;
    if (g.butterflyCount >= kPoolSize) continue;
    GridPos cell = randomEmptyCell();
    if (cell.x < 0) continue;
    EntButterfly& b = g.butterflies[g.butterflyCount];
    b.setPosition(cell.x, cell.y);
    b.setUpButterfly("");
    g.cellAt(cell.x, cell.y).occupant = &b;
    ++g.butterflyCount;
  }
}
}  // namespace

void startNewGame() {
  Game& g = game();
  repaintGridImage();
  EntPlayer& p = g.player(0);
  if (!playerZeroOnField()) {
    GridPos cell = randomEmptyCell();
    if (cell.x < 0) {
      // The new level replaces everything but the players anyway; make room for player 0 now.
      clearFieldAroundPlayers();
      cell = randomEmptyCell();
    }
    if (cell.x >= 0) {
      p.setPosition(cell.x, cell.y);
      g.cellAt(cell.x, cell.y).occupant = &p;
    }
  }
  g.levelNumber = 0;
  g.bonusKind = 0;
  p.setUpPlayer("Spaceman");
  g.levelSource = 0;
  int32_t now = static_cast<int32_t>(ticksNow());
  g.hatTimerLast = now;
  g.wellTimerLast = now;
  std::memset(g.levelHint, 0, sizeof g.levelHint);
  std::memset(hintLines, 0, sizeof hintLines);
  buildRandomLevel();
}

void buildRandomLevel() {
  Game& g = game();
  repaintGridImage();
  clearFieldAroundPlayers();
  for (EntMushroom& m : g.mushrooms) m.active = 0;
  g.mushroomCount = 0;
  g.boxCount = 0;
  g.wellCount = 0;
  g.hatCount = 0;
  g.butterflyCount = 0;
  g.wells[0].active = 0;
  g.hats[0].active = 0;

  if (g.bonusPending == 0) {
    scatterBoxes(10, 50, 1);
    scatterBoxes(3, 28, 0);
    scatterStalkedMushrooms(2, 30, VarietyR);
    scatterStalkedMushrooms(2, 40, VarietyP);
    scatterStalkedMushrooms(0, 8, VarietyB);
    scatterStalkedMushrooms(0, 3, VarietyS);
    placeButterflies();
  } else if (g.bonusPending == 1) {
    if (g.bonusKind == 1) {
      scatterStalkedMushrooms(10, 50, VarietyR);
      if (g.mushroomCount < kPoolSize) addExit(randomEmptyCell());
    } else if (g.bonusKind == 2) {
      addExit(moleExitCell());
    }
  }

  // Bonus levels do not count as levels.
  if (g.bonusPending != 1) ++g.levelNumber;

  if (firstSetupFlag) {
    firstSetupFlag = false;
  } else {
    g.readyStartTicks = static_cast<int32_t>(ticksNow());
    g.levelStarted = 0;
  }
}

void advanceLevel() {
  Game& g = game();
  if (g.levelSource == 0) buildRandomLevel();
  if (g.levelSource == 1) {
    ++g.levelNumber;
    loadMapLevel();
  }
  g.levelComplete = 0;
}

void restartLevel() {
  Game& g = game();
  EntPlayer& p = g.player(0);
  if (p.life <= 0) return;
  // After the pack's last map the run is over: its result is already in the table, and a
  // restart must not offer it a second time.
  if (!currentMapExists()) return;
  p.score -= restartPenalty();
  // Closed before the load: a map that has gone missing ends the run by opening the menu on the
  // score screen, which must stay open.
  g.menu.open = 0;
  loadMapLevel();
}

// SPDX-License-Identifier: MIT
// The control of a run: a new game, random and bonus levels built around the player, the step
// to the next level when one is won, and the restart of a map level for a score penalty.
#include "levels/run.h"

#include <cstring>

#include "core/game.h"
#include "frontend/menu.h"
#include "levels/hint.h"
#include "levels/map.h"
#include "levels/setup.h"
#include "replay/kept_replays.h"
#include "util/clock.h"
#include "util/random.h"
#include "util/saturating.h"

bool firstSetupFlag = true;

namespace {
// The mole level's Exit waits in the middle of the bottom row.
constexpr int32_t kMoleExitX = 8;
constexpr int32_t kMoleExitY = 10;

bool playerZeroOnField() {
  Game& g = game();
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y)
      if (g.cellAt(x, y).occupant == &g.player(0)) return true;
  return false;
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
  g.runEnd.over = 0;
  g.runEnd.shown = 0;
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
  clearLevelAroundPlayers();

  if (g.bonusPending == 0) {
    scatterBoxes(10, 50, 1);
    scatterBoxes(3, 28, 0);
    scatterStalkedMushrooms(2, 30, VarietyR);
    scatterStalkedMushrooms(2, 40, VarietyP);
    scatterStalkedMushrooms(0, 8, VarietyB);
    scatterStalkedMushrooms(0, 3, VarietyS);
    placeRandomButterflies();
  } else if (g.bonusPending == 1) {
    if (g.bonusKind == 1) {
      scatterStalkedMushrooms(10, 50, VarietyR);
      if (g.mushroomCount < kPoolSize) placeExit(randomEmptyCell());
    } else if (g.bonusKind == 2) {
      placeExit(moleExitCell());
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
    // After the pack's last level the run ends on that level: the next one does not exist.
    if (mapExists(g.packName.c_str(), g.levelNumber + 1)) {
      ++g.levelNumber;
      loadMapLevel();
    } else {
      endPackRun();
    }
  }
  g.levelComplete = 0;
}

void restartLevel() {
  Game& g = game();
  EntPlayer& p = g.player(0);
  if (p.life <= 0) return;
  // After the pack's last map the run is over: its result is already in the table, and a
  // restart must not offer it a second time.
  if (g.runEnd.over || !currentMapExists()) return;
  p.score = saturatingAdd(p.score, -static_cast<int64_t>(restartPenalty()));
  // Closed before the load: a map that has gone missing ends the run by opening the menu on the
  // score screen, which must stay open.
  g.menu.open = 0;
  loadMapLevel();
}

void endRun(const EntPlayer& player, int32_t how) {
  Game& g = game();
  // A practice run (from any level, the first included): its result is shown, never recorded.
  int32_t place = kNotInTable;
  const bool practice = g.menu.practiceRun != 0;
  if (practice)
    g.highScores.showPracticeResult(player.score);
  else
    place = g.highScores.offerScore(player.score, g.levelNumber, player.life);
  const bool packRun = g.levelSource == 1 || how != RunEndDeath;
  g.runEnd.record(static_cast<RunEndKind>(how), packRun ? g.packName.c_str() : "", g.levelNumber,
                  player.score, place, player.lifeLoss, practice);
  noteRunEnd(place);
#if MORVANE_HANDHELD
  g.menu.showGameEnd();
#else
  // The menu opens under the screen, so nothing reaches the field; the table follows the screen.
  g.menu.openOnScoresItem();
  g.runEnd.shown = 1;
  g.runEnd.shownAt = ticksNow();
#endif
}

void leaveRunEndScreen() {
  Game& g = game();
  if (!g.runEnd.shown) return;
  g.runEnd.shown = 0;
  g.menu.showGameEnd();
}

void runEndTimeout() {
  const RunEndScreen& screen = game().runEnd;
  if (screen.shown && ticksNow() - screen.shownAt >= kRunEndScreenMs) leaveRunEndScreen();
}

// SPDX-License-Identifier: MIT
// Builds the benchmark scenes: every cell taken (player 0 and 186 boxes, mushrooms and
// butterflies), ten running death bursts drawn blended, the high-score screen, and either the
// hint veil of a level opening or the open menu. The fake clock stands still so nothing expires.
// The path-search cases empty that field again around player 0.
#include "support/scene.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "levels/hint.h"
#include "shell/display.h"
#include "util/clock.h"

namespace {
// Owned here and set only between setUpBenchScene and tearDownBenchScene; setUpSearchField
// dereferences it unchecked.
Game* benchGame = nullptr;

constexpr uint32_t kSceneClock = 100000;

const char* const kDeathFrames[] = {"sprites/effects/db1.fif", "sprites/effects/db2.fif", "sprites/effects/db3.fif",
                                    "sprites/effects/db4.fif", "sprites/effects/db5.fif", "sprites/effects/db6.fif",
                                    "sprites/effects/db7.fif", "sprites/effects/db8.fif", "sprites/effects/db9.fif"};

// Deals boxes, mushrooms and butterflies in turn, row by row. n has already been incremented when
// the lambdas capture it: boxes see 1, 4, 7 and so alternate between 1 and 0, while mushrooms see
// 2, 5, 8 and get 3, 6, 3.
void fillField(Game& g) {
  int n = 0;
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      // A taken cell keeps its occupant and does not advance the rotation.
      if (g.cellAt(x, y).occupant) continue;
      switch (n++ % 3) {
        case 0:
          g.placeFromPool(g.boxes, g.boxCount, x, y, [n](EntBox& box) { box.setUpBox(static_cast<uint8_t>(n & 1)); });
          break;
        case 1:
          g.placeFromPool(g.mushrooms, g.mushroomCount, x, y, [n](EntMushroom& mushroom) {
            mushroom.setUpMushroom(1 + n % 6);
            mushroom.value = 250;
          });
          break;
        default:
          g.placeFromPool(g.butterflies, g.butterflyCount, x, y,
                          [](EntButterfly& butterfly) { butterfly.setUpButterfly(""); });
          break;
      }
    }
  }
}
}  // namespace

bool setUpBenchScene(BenchScene scene) {
  // SDL reads these variables when it starts, so they must be set before SDL_Init; the final 1
  // overrides values from the caller's environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) < 0) return false;
  screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, 16, SDL_SWSURFACE);
  if (!screen) return false;
  fullScreenRect.x = 0;
  fullScreenRect.y = 0;
  fullScreenRect.w = static_cast<Uint16>(screen->w);
  fullScreenRect.h = static_cast<Uint16>(screen->h);
  // Relative paths such as those in kDeathFrames resolve from here, so this precedes building the
  // game and loading sprites.
  if (chdir(MORVANE_DATA) != 0) return false;

  setFakeClock(kSceneClock);
  benchGame = new Game();
  Game& g = *benchGame;
  g.splashStart = -1;
  fillField(g);
  // The bursts step diagonally from (20, 40), the tenth landing at (272, 175). The 9 must match
  // the length of kDeathFrames.
  for (int i = 0; i < kEffectCount; ++i) g.effects.startEffect(kDeathFrames, 9, 90, 0.2f, 20 + 28 * i, 40 + 15 * i);
  g.highScores.setShown(true);
  g.highScores.failShown = 1;

  if (scene == BenchScene::HintVeil) {
    g.menu.open = 0;
    g.levelStarted = 0;
    // The get-ready phase began 1000 ticks ago and stays at that age, because the clock never
    // advances.
    g.readyStartTicks = static_cast<int32_t>(kSceneClock - 1000);
    std::snprintf(g.levelHint, sizeof g.levelHint, "%s",
                  "Push the boxes aside, eat every red mushroom and keep away from the butterflies until the end");
    wrapHint();
    // Lines the wrapped hint left empty get filler, so every line costs drawing time.
    for (int line = 0; line < kHintLines; ++line)
      if (hintLines[line][0] == 0)
        std::snprintf(hintLines[line], kHintLineSize, "%s", "Line of hint text, 35 chars long.");
  } else if (scene == BenchScene::MenuOpen) {
    g.menu.open = 1;
    g.levelStarted = 1;
  } else {
    // Playing switches off the score screen and bursts that the common part above turned on.
    g.menu.open = 0;
    g.levelStarted = 1;
    g.highScores.setShown(false);
    g.highScores.failShown = 0;
    for (Effect& effect : g.effects.slots) effect.active = 0;
  }
  return true;
}

// Needs a scene already set up. Only the cells' occupant pointers are cleared; the pooled objects
// themselves remain.
void setUpSearchField(SearchCase which) {
  Game& g = *benchGame;
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) g.cellAt(x, y).occupant = nullptr;
  g.player(0).setPosition(0, 0);
  g.cellAt(0, 0).occupant = &g.player(0);
  if (which == SearchCase::Unreachable) {
    // The goal sits in a corner, so blocking (15, 10) and (16, 9) seals it off.
    g.cellAt(kSearchGoalX - 1, kSearchGoalY).occupant = &g.boxes[0];
    g.cellAt(kSearchGoalX, kSearchGoalY - 1).occupant = &g.boxes[1];
  }
}

// The game goes before SDL_Quit, while SDL is still running. The screen surface belongs to SDL,
// which frees it there.
void tearDownBenchScene() {
  delete benchGame;
  benchGame = nullptr;
  useRealClock();
  SDL_Quit();
}

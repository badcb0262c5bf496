// SPDX-License-Identifier: MIT
// morvane-seams: the real game for the end-to-end tests, with test-only seams the shipped game
// lacks: the random-run timers can be made to run out soon after each level begins, and the
// field can be printed as text whenever player 0 comes to rest, so a script can find its way.
//   morvane-seams [--hat-after MS] [--well-after MS] [--field]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "media/sound.h"
#include "player/path_search.h"
#include "shell/display.h"
#include "shell/loop.h"
#include "support/timer_seams.h"

// Built in the game's own order (see src/shell/main.cpp).
static PathSearch thePathSearch;
static SoundPlayer theSoundPlayer;
static Game theGame;

namespace {
char cellChar(const BaseEntity* piece) {
  if (!piece) return '.';
  switch (piece->kind) {
    case KindPlayer:
      return '@';
    case KindButterfly:
      return piece->active ? 'B' : 'x';
    case KindHat:
      return 'H';
    case KindMushroom:
      return "?rpfsne"[static_cast<const EntMushroom*>(piece)->variety % 7];
    default:
      break;
  }
  for (const EntBox& box : game().boxes)
    if (&box == piece) return box.pushable ? '+' : '#';
  return 'W';
}

// Prints the field when player 0 has come to rest somewhere new, or its life or level changed.
void printFieldOnChange() {
  static int32_t lastX = -1, lastY = -1, lastLife = -1, lastLevel = -1, lastHat = -1;
  Game& g = game();
  const EntPlayer& p = g.player(0);
  if (p.moving || g.levelStarted == 0) return;
  if (p.x == lastX && p.y == lastY && p.life == lastLife && g.levelNumber == lastLevel &&
      g.hats[0].active == lastHat)
    return;
  lastX = p.x;
  lastY = p.y;
  lastLife = p.life;
  lastLevel = g.levelNumber;
  lastHat = g.hats[0].active;
  std::printf("field level=%d life=%d score=%d hat=%d dead=%d x=%d y=%d\n", g.levelNumber, p.life, p.score,
              p.hatKind, p.dead, p.x, p.y);
  for (int y = 0; y < kGridRows; ++y) {
    char row[kGridColumns + 1] = {};
    for (int x = 0; x < kGridColumns; ++x) row[x] = cellChar(g.cellAt(x, y).occupant);
    std::printf("%s\n", row);
  }
  std::printf("end\n");
  std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  int32_t hatAfter = -1, wellAfter = -1;
  bool field = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hat-after") == 0 && i + 1 < argc) {
      hatAfter = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--well-after") == 0 && i + 1 < argc) {
      wellAfter = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--field") == 0) {
      field = true;
    } else {
      std::fprintf(stderr, "usage: %s [--hat-after MS] [--well-after MS] [--field]\n", argv[0]);
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) return 1;
  if (!openScreen()) return 2;
  SDL_WM_SetCaption("Morvane", nullptr);
  resetLoopState();
  Game& g = game();
  while (!loopState().quitRequested) {
    loopPass();
    pullTimerIn(hatAfter, g.hats[0], g.hatTimerLast, g.hatTimerInterval);
    pullTimerIn(wellAfter, g.wells[0], g.wellTimerLast, g.wellTimerInterval);
    if (field) printFieldOnChange();
  }
  closeScreen();
  SDL_Quit();
  return 0;
}

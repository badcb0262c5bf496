// SPDX-License-Identifier: MIT
// Playing the edited level: the game's own loop pass, with the editor keeping Escape, the close
// button and the part of the window below the game's picture for itself.
#include "editor/play_level.h"

#include <SDL.h>

#include "core/game.h"
#include "editor/level_in_game.h"
#include "shell/display.h"
#include "shell/loop.h"
#include "shell/pointer.h"
#include "util/clock.h"

namespace {
constexpr int kMaxEventsPerPass = 128;

// Takes the queued events; the editor's own (Escape, closing, fullscreen, clicks below the
// game's picture) are acted on or dropped, the rest go back for the game's pass in their order.
bool passEventsToGame(PlayEnd& end) {
  SDL_PumpEvents();
  SDL_Event events[kMaxEventsPerPass];
  const int count = SDL_PeepEvents(events, kMaxEventsPerPass, SDL_GETEVENT, SDL_ALLEVENTS);
  bool over = false;
  const int gameBottom = kScreenHeight * displayScale;
  for (int i = 0; i < count; ++i) {
    SDL_Event& e = events[i];
    const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    const bool click = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
    // The window is the editor's: fullscreen would give it the game's size, and what lies below
    // the game's picture is no part of the field.
    const bool editorsOwn = (key && e.key.keysym.sym == SDLK_F11) || (click && e.button.y >= gameBottom) ||
                            (e.type == SDL_MOUSEMOTION && e.motion.y >= gameBottom);
    if (e.type == SDL_QUIT) {
      end = PlayEnd::Closed;
      over = true;
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
      over = true;
    } else if (!editorsOwn) {
      SDL_PushEvent(&e);
    }
  }
  return over;
}
}  // namespace

PlayResult playLevel(const LevelSource& level) {
  Game& g = game();
  loadLevelIntoGame(level);
  resetLoopState();
  lastTickTime = lastRenderTime = ticksNow();
  // The game draws its own pointer over its picture, and reads held keys without repeats.
  SDL_ShowCursor(0);
  int repeatDelay = 0, repeatInterval = 0;
  SDL_GetKeyRepeat(&repeatDelay, &repeatInterval);
  SDL_EnableKeyRepeat(0, 0);
  PlayEnd end = PlayEnd::Left;
  for (;;) {
    if (passEventsToGame(end)) break;
    loopPass();
    // "Quit Game" or a new run chosen in the game's menu leaves the level as Escape does.
    if (loopState().quitRequested || g.levelSource != 1) break;
    if (g.player(0).dead == 1) {
      end = PlayEnd::Died;
      break;
    }
    // The won level's tick goes on to the pack's next map; there is none, so the run ends there.
    if (g.levelNumber != 1) {
      end = PlayEnd::Won;
      break;
    }
    sleepMs(msUntilNextDue());
  }
  hidePointer();
  SDL_ShowCursor(1);
  SDL_EnableKeyRepeat(repeatDelay, repeatInterval);
  resetLoopState();
  return {end, g.player(0).life, g.player(0).score};
}

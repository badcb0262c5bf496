// SPDX-License-Identifier: MIT
// Start-up and the main loop. Each pass drains the events, sends the held directions to player 0,
// and runs the tick and the frame when their periods are up; desktop builds then sleep until the
// next of them is due, while the consoles poll without pausing.
#include "shell/loop.h"

#include <cstdio>
#include <cstdlib>

#include "core/game.h"
#include "core/renderer.h"
#include "core/tick.h"
#include "replay/kept_replays.h"
#include "shell/desktop.h"
#include "shell/display.h"
#include "shell/gamepad.h"
#include "shell/input.h"
#include "shell/launcher.h"
#include "shell/quit_signals.h"
#include "shell/web.h"
#include "util/clock.h"
#include "util/journal.h"
#include "util/random.h"

uint32_t tickPeriod = 33;
uint32_t renderPeriod = 40;
uint32_t lastTickTime = 0;
uint32_t lastRenderTime = 0;
int32_t lastPathTime = 0;
SDL_Joystick* joystick = nullptr;
bool busyLoop = false;

namespace {
LoopState state;

// Time left of a period begun at since; elapsed time is compared so the counter may wrap.
uint32_t remaining(uint32_t since, uint32_t period, uint32_t now) {
  const uint32_t elapsed = now - since;
  return elapsed >= period ? 0 : period - elapsed;
}

// The next event through the journal. The screen may be larger than the game: a mouse event's
// place in the 320 x 240 picture is worked out as it is read, so a replay never needs the window.
bool nextEvent(JournalEvent& read) {
  SDL_Event& event = read.event;
  const bool live = !journalPlaying() && SDL_PollEvent(&event);
  if (live) {
    int x = 0, y = 0;
    if (event.type == SDL_MOUSEMOTION) {
      x = event.motion.x;
      y = event.motion.y;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
      x = event.button.x;
      y = event.button.y;
    }
    screenToPicture(x, y);
    read.pictureX = x;
    read.pictureY = y;
  }
  return journalEvent(live, read);
}

// Pointer positions are brought back to 320 x 240 before any handler sees them. (SDL 1.2 gives
// them as 16-bit numbers, Emscripten's SDL as ints.)
template <typename Coordinate>
void toGameCoordinates(const JournalEvent& read, Coordinate& x, Coordinate& y) {
  x = static_cast<Coordinate>(read.pictureX);
  y = static_cast<Coordinate>(read.pictureY);
  state.pointerX = x;
  state.pointerY = y;
}

void dispatch(JournalEvent& read) {
  SDL_Event& event = read.event;
#if !MORVANE_HANDHELD
  if (handleDesktopEvent(event)) return;
#endif
  switch (event.type) {
    case SDL_MOUSEMOTION:
      toGameCoordinates(read, event.motion.x, event.motion.y);
      handleMouseMotion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Tap-to-walk reads the held button from the mouse state; the press itself is only noted.
      toGameCoordinates(read, event.button.x, event.button.y);
      handleMouseButtonDown(event.button);
      break;
    case SDL_MOUSEBUTTONUP:
      toGameCoordinates(read, event.button.x, event.button.y);
      handleMouseButtonUp(event.button);
      break;
    case SDL_JOYBUTTONDOWN: {
      const int button = buttonForJoystickButton(event.jbutton.button);
      if (button >= 0) handleButtonDown(button);
      break;
    }
    case SDL_JOYBUTTONUP: {
      const int button = buttonForJoystickButton(event.jbutton.button);
      if (button >= 0) handleButtonUp(button);
      break;
    }
    case SDL_KEYDOWN: {
      // A desktop key is the console button it stands for, through the very same handling.
      const int button = buttonForKey(event.key.keysym.sym);
      if (button >= 0) handleButtonDown(button);
      break;
    }
    case SDL_KEYUP: {
      const int button = buttonForKey(event.key.keysym.sym);
      if (button >= 0) handleButtonUp(button);
      break;
    }
    case SDL_QUIT:
      state.quitRequested = true;
      break;
    default:
      break;
  }
}
}  // namespace

LoopState& loopState() { return state; }

void resetLoopState() {
  state = LoopState();
  resetGamepad();
}

void applySystemPeriods(bool wiz) {
  tickPeriod = wiz ? 10 : 33;
  renderPeriod = wiz ? 33 : 40;
}

void loopPass() {
  if (journalQuitSignal(!journalPlaying() && takeQuitSignal())) state.quitRequested = true;
  JournalEvent event;
  while (nextEvent(event)) {
    // A touch on the open menu consumes this event and leaves the rest queued for the next pass.
    if (handleTouchSample()) break;
    dispatch(event);
  }

  refreshRandomness();

  Game& g = game();
  for (int32_t d = 0; d < 4; ++d) {
    bool wanted = state.directionHeld[d] != 0;
#if !MORVANE_HANDHELD
    // A sleeping loop can drain a press and its release together; the polling console loop would
    // have seen that button held for at least one pass, so it asks for one move here.
    wanted = wanted || state.directionPressed[d];
    state.directionPressed[d] = 0;
#endif
    if (wanted) g.player(0).move(d);
  }

  // Decided before the tick and the frame, which may open or close the menu.
  const uint8_t buttons = journalPlaying() ? 0 : SDL_GetMouseState(nullptr, nullptr);
  bool buttonHeld = (journalMouseButtons(buttons) & SDL_BUTTON(1)) != 0;
#if !MORVANE_HANDHELD
  // The same for a click shorter than the sleep: it counts as held for this one pass.
  buttonHeld = buttonHeld || state.pointerPressed;
  state.pointerPressed = false;
#endif
  state.pointerDown = (buttonHeld || touchSample.pressure != 0) && !g.menu.open;

  // Periods count from the reading taken after the work, so a slow tick delays the next one
  // instead of causing a burst of catch-up ticks. Elapsed time is compared, not end times, so the
  // game keeps running when the millisecond counter wraps after 49.7 days.
  if (ticksNow() - lastTickTime >= tickPeriod) {
    gameTick();
    lastTickTime = ticksNow();
    ++state.ticksRun;
  }
  if (ticksNow() - lastRenderTime >= renderPeriod) {
    renderFrame();
    lastRenderTime = ticksNow();
    ++state.framesRun;
  }

  if (state.pointerDown) tapToWalk();
  // A run whose end this pass drew keeps its replay, which so holds the whole pass.
  keepEndedRun();
}

uint32_t msUntilNextDue() {
  const uint32_t now = ticksNow();
  uint32_t wait = remaining(lastTickTime, tickPeriod, now);
  const uint32_t frame = remaining(lastRenderTime, renderPeriod, now);
  if (frame < wait) wait = frame;
  if (state.pointerDown) {
    // A held pointer that found no path this pass looks again a retry interval later.
    uint32_t path = remaining(static_cast<uint32_t>(lastPathTime), kPathRetryMs, now);
    if (path == 0) path = kPathRetryMs;
    if (path < wait) wait = path;
  }
  return wait;
}

int runGame() {
#if !MORVANE_HANDHELD
  // sdl12-compat scales the picture itself when the screen is larger than the game (fullscreen),
  // smoothly unless told otherwise; pixel art stays sharp only with nearest-neighbour scaling.
  // Classic SDL ignores the variable, and a player's own setting is kept.
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
  padLayout = padLayoutFromEnvironment();
#endif
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
    return 1;
  }
  std::atexit(exitToLauncher);
#if !MORVANE_WEB
  // A page keeps the browser's own pointer: it needs no drawing and never lags behind the mouse.
  SDL_ShowCursor(0);
#endif
  if (!openScreen()) {
    std::fprintf(stderr, "Couldn't set 320x240x16 video mode: %s\n", SDL_GetError());
    return 2;
  }
#if !MORVANE_WEB
  // (A page sees a gamepad only once one of its buttons is pressed: the passes look for it.)
  if (SDL_NumJoysticks() > 0) {
    joystick = SDL_JoystickOpen(0);
    if (!joystick) std::fprintf(stderr, "Couldn't open joystick 0: %s\n", SDL_GetError());
  }
#endif
  SDL_WM_SetCaption("Morvane", nullptr);

  resetLoopState();
#if MORVANE_WEB
  runInBrowser();
  return 0;
#endif
  for (;;) {
    loopPass();
    // A quit seen during the drain still lets the rest of that pass run.
    if (state.quitRequested) return 0;
#if !MORVANE_HANDHELD
    if (!busyLoop) sleepMs(msUntilNextDue());
#endif
  }
}

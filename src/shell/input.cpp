// SPDX-License-Identifier: MIT
// Turns buttons, desktop keys, the mouse and the touch panel into the game's actions: held
// directions, the menu's cursor, activation, opening and closing, the quit request and
// tap-to-walk. The main loop owns the state; this file only reads and sets it.
#include "shell/input.h"

#include <cstdlib>
#include <vector>

#include "core/game.h"
#include "frontend/level_packs.h"
#include "frontend/list_window.h"
#include "levels/run.h"
#include "player/path_search.h"
#include "shell/loop.h"
#include "shell/touch.h"
#include "util/clock.h"

namespace {
struct Zone {
  int32_t top;
  int32_t bottom;
};

// Pointer rows of the menu entries (inclusive); the x position does not matter.
constexpr Zone kMainZones[] = {{91, 101}, {105, 115}, {119, 129}, {133, 143}, {147, 157}, {176, 184}};
constexpr Zone kSettingsZones[] = {{107, 117}, {121, 131}, {135, 146}, {150, 160}};
constexpr int kQuitItem = 4;

// The button at the bottom right that opens and closes the menu.
constexpr int32_t kCornerLeft = 265, kCornerRight = 312, kCornerTop = 223, kCornerBottom = 236;

template <int N>
int32_t zoneIn(const Zone (&zones)[N], int32_t y) {
  for (int i = 0; i < N; ++i)
    if (y >= zones[i].top && y <= zones[i].bottom) return i;
  return -1;
}

int directionFlagOf(int button) {
  switch (button) {
    case ButtonUp:
      return Up;
    case ButtonDown:
      return Down;
    case ButtonLeft:
      return Left;
    case ButtonRight:
      return Right;
    default:
      return -1;
  }
}

// Every path that activates goes through here: "Quit Game" is item 4 of the main page only,
// so on the pack page the same cursor starts the fourth pack instead.
void activateWithQuitRule() {
  Menu& menu = game().menu;
  if (menu.cursor == kQuitItem && !menu.packPageShown) loopState().quitRequested = true;
  menu.activate();
}

// The cursor cannot be pointed anywhere while the score screen or a credits page covers the menu.
bool cursorLocked() { return game().highScores.shown || game().menu.creditsShown || game().runEnd.shown; }

// A game that ended while the button or stylus was held shows its scores; letting go of that press
// must not hide them before the player has seen them.
bool scoresKeptFromThisPress() { return game().highScores.shown && !loopState().pressBeganOnScores; }

// The score screen or, before it, the end-of-run screen is up: a press that began there may act on
// it when it ends; one that began before must not.
bool endScreenShown() { return game().highScores.shown || game().runEnd.shown; }

// The wheel, or a click or tap on a mark, moves a long list on the pack page; the row that then
// lies under the pointer at row y is highlighted, as moving onto it would.
void scrollPackList(int32_t rows, int32_t y) {
  Menu& menu = game().menu;
  if (!menu.open || !menu.packPageShown || cursorLocked()) return;
  menu.scrollPackList(rows);
  const int32_t zone = menuZoneAt(y);
  if (zone >= 0) menu.cursor = zone;
}

// The rows a click or tap on the pointer zone turns the list by: a page toward a mark; 0 elsewhere.
int32_t pageForMark(int32_t zone) {
  return zone == kSlotMoreAbove ? -kListPage : zone == kSlotMoreBelow ? kListPage : 0;
}

bool inCornerButton(int32_t x, int32_t y) {
  return x >= kCornerLeft && x <= kCornerRight && y >= kCornerTop && y <= kCornerBottom;
}

// A tap-to-walk route; reserved once so that searching while the pointer is held does not allocate.
std::vector<GridPos>& routeBuffer() {
  static std::vector<GridPos> route;
  if (route.capacity() < static_cast<size_t>(kCellCount)) route.reserve(kCellCount);
  return route;
}
}  // namespace

int buttonForKey(SDLKey key) {
  switch (key) {
    case SDLK_UP:
    case SDLK_w:
      return ButtonUp;
    case SDLK_DOWN:
    case SDLK_s:
      return ButtonDown;
    case SDLK_LEFT:
    case SDLK_a:
      return ButtonLeft;
    case SDLK_RIGHT:
    case SDLK_d:
      return ButtonRight;
    case SDLK_ESCAPE:
    case SDLK_x:
      return ButtonX;
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_b:
      return ButtonB;
    default:
      return -1;
  }
}

int32_t menuZoneAt(int32_t y) {
  const Menu& menu = game().menu;
  if (menu.packPageShown) return packItemAt(menu, y);
  if (menu.settingsShown) return zoneIn(kSettingsZones, y);
  return zoneIn(kMainZones, y);
}

bool handleTouchSample() {
  const bool wasTouched = touchSample.pressure != 0;
  if (!readTouchRecord()) return false;
  LoopState& state = loopState();
  if (!wasTouched && touchSample.pressure != 0) state.pressBeganOnScores = endScreenShown();
  // The first idle record tells where the panel rests; every later row is taken relative to it.
  if (state.calibrationPending && touchSample.pressure == 0) {
    state.touchOffset = (60 * static_cast<int32_t>(touchSample.yReading) - 12000) / 3750;
    state.calibrationPending = false;
  }
  const int32_t row = 240 - ((240 * static_cast<int32_t>(touchSample.yReading) - 48000) / 3750) - state.touchOffset;
  Menu& menu = game().menu;
  if (touchSample.pressure == 0 || !menu.open) return false;
  if (scoresKeptFromThisPress()) return true;
  if (game().runEnd.shown) {
    leaveRunEndScreen();
    // The rest of this press keeps the scores it brought up.
    state.pressBeganOnScores = false;
    return true;
  }

  const int32_t zone = cursorLocked() ? -1 : menuZoneAt(row);
  if (zone >= 0) menu.cursor = zone;
  // A mark turns the list once for each touch, not on every record of a held stylus.
  if (!wasTouched && pageForMark(zone) != 0) scrollPackList(pageForMark(zone), row);
  // On the main page a touch is also the press: the highlighted entry runs even outside every zone.
  if (!menu.packPageShown && !menu.settingsShown) activateWithQuitRule();
  return true;
}

void handleMouseMotion(const SDL_MouseMotionEvent& motion) {
  Menu& menu = game().menu;
  if (!menu.open || cursorLocked()) return;
  const int32_t zone = menuZoneAt(motion.y);
  if (zone >= 0) menu.cursor = zone;
}

void handleMouseButtonDown(const SDL_MouseButtonEvent& button) {
  if (button.button == SDL_BUTTON_WHEELUP || button.button == SDL_BUTTON_WHEELDOWN) {
    scrollPackList(button.button == SDL_BUTTON_WHEELUP ? -1 : 1, button.y);
    return;
  }
  if (button.button != SDL_BUTTON_LEFT) return;
  LoopState& state = loopState();
  state.pressBeganOnScores = endScreenShown();
  // A press on the open menu belongs to the menu and never walks.
  if (!game().menu.open) state.pointerPressed = true;
}

void handleMouseButtonUp(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  Game& g = game();
  if (g.runEnd.shown) {
    if (loopState().pressBeganOnScores) leaveRunEndScreen();
    return;
  }
  if (inCornerButton(button.x, button.y)) {
    if (!g.highScores.shown) g.menu.open = !g.menu.open;
    return;
  }
  if (!g.menu.open || scoresKeptFromThisPress()) return;
  if (g.menu.packPageShown && !cursorLocked()) {
    const int32_t item = menuZoneAt(button.y);
    // A click on a mark turns a long list by a page and starts nothing.
    if (pageForMark(item) != 0) {
      scrollPackList(pageForMark(item), button.y);
      return;
    }
#if !MORVANE_HANDHELD
    // A desktop click on the pack page starts the row under it; a click beside every row, nothing.
    if (item < 0) return;
    g.menu.cursor = item;
#endif
  }
  activateWithQuitRule();
}

void handleButtonDown(int button) {
  Game& g = game();
  Menu& menu = g.menu;
  if (g.runEnd.shown) {
    if (button == ButtonB || button == ButtonX) leaveRunEndScreen();
    return;
  }
  if (button == ButtonX) {
    if (g.highScores.shown) {
#if !MORVANE_HANDHELD
      // Desktops: Escape leaves the score screen as choosing "High Scores" does.
      g.highScores.setShown(false);
#endif
      return;
    }
    menu.open = !menu.open;
    menu.settingsShown = 0;
    menu.leavePracticePage();
  }
  if (menu.open) {
#if !MORVANE_HANDHELD
    // Desktops: Right and Left turn the credits pages.
    if (menu.creditsShown && (button == ButtonRight || button == ButtonLeft)) {
      menu.turnCreditsPage(button == ButtonRight ? 1 : -1);
      return;
    }
#endif
    if (button == ButtonUp) {
      menu.moveCursor(0);
    } else if (button == ButtonDown) {
      menu.moveCursor(1);
    } else if (button == ButtonB) {
      activateWithQuitRule();
    }
    return;
  }
  const int flag = directionFlagOf(button);
  if (flag >= 0) loopState().directionHeld[flag] = loopState().directionPressed[flag] = 1;
}

void handleButtonUp(int button) {
  const int flag = directionFlagOf(button);
  if (flag >= 0) loopState().directionHeld[flag] = 0;
}

void tapToWalk() {
  // Elapsed time, not end times: the retry keeps working when the millisecond counter passes 2^31
  // and again when it wraps.
  if (ticksNow() - static_cast<uint32_t>(lastPathTime) < kPathRetryMs) return;
  Game& g = game();
  EntPlayer& player = g.player(0);
  const GridPos start = player.position();
  const LoopState& state = loopState();
  const GridPos target = cellAtPoint(state.pointerX, state.pointerY);
  if (target == GridPos(-1, -1) || target == start) return;

  if (PathSearch* search = pathSearch()) {
    std::vector<GridPos>& route = routeBuffer();
    route.clear();
    if (search->findPath(route, start, target)) {
      player.setPath(route);
      lastPathTime = static_cast<int32_t>(ticksNow());
      return;
    }
  }

  // No route: one step toward the target, the longer axis first and vertical on a tie. It is
  // retried every pass while the pointer stays down; the player ignores it while sliding.
  const int32_t dx = target.x - start.x;
  const int32_t dy = target.y - start.y;
  int32_t direction;
  if (std::abs(dx) > std::abs(dy))
    direction = dx > 0 ? Right : Left;
  else
    direction = dy > 0 ? Down : Up;
  const GridPos next = stepFrom(start.x, start.y, direction);
  if (!onField(next)) return;
  const BaseEntity* occupant = g.cellAt(next.x, next.y).occupant;
  if (occupant && occupant->active && next != target) return;
  player.move(direction);
}

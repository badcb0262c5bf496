// SPDX-License-Identifier: MIT
// The main-loop pass run by hand: events injected under SDL's dummy video driver, the fake clock
// stepped between passes, and the tick and frame counts, periods and move requests observed.
#include <SDL.h>

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/level_packs.h"
#include "frontend/menu.h"
#include "frontend/progress.h"
#include "levels/scramble.h"
#include "media/pixels.h"
#include "player/path_search.h"
#include "shell/display.h"
#include "shell/gamepad.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "shell/pointer.h"
#include "shell/quit_signals.h"
#include "shell/touch.h"
#include "support/test_support.h"
#include "replay/session.h"
#include "util/clock.h"

namespace {

// A piece that writes a letter into a shared log whenever a mover runs into it.
class BumpRecorder : public BaseEntity {
 public:
  BumpRecorder(std::string& log, char letter) : log_(log), letter_(letter) { active = 1; }
  void interact(int32_t, BaseEntity*) override { log_ += letter_; }

 private:
  std::string& log_;
  char letter_;
};

class LoopTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    displayScale = scale();
    ASSERT_TRUE(openScreen());
    resetLoopState();
    applySystemPeriods(false);
    lastTickTime = 0;
    lastRenderTime = 0;
    lastPathTime = 0;
    touchDevicePath = "no-touch-panel-here";
    touchSample = TouchSample();
  }
  void TearDown() override {
    closeScreen();
    resetPointer();
    SDL_Quit();
    screen = nullptr;
    displayScale = 1;
    fullscreen = false;
    displayWidth = displayHeight = 0;
    setVideoMode = SDL_SetVideoMode;
    touchDevicePath = kTouchDevice;
    GameTest::TearDown();
  }
  virtual int scale() const { return 1; }

  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
  void pushJoyButton(Uint8 type, int button) {
    SDL_Event e = zeroedEvent();
    e.type = type;
    e.jbutton.type = type;
    e.jbutton.button = static_cast<Uint8>(button);
    e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  // A direction of joystick 0 pressed or released: the console's button on handhelds, the hat of
  // the gamepad on desktops (which holds every direction still pressed).
  void pushDirection(Uint8 type, int button) {
#if MORVANE_HANDHELD
    pushJoyButton(type, button);
#else
    const Uint8 bit = button == ButtonUp     ? SDL_HAT_UP
                      : button == ButtonDown ? SDL_HAT_DOWN
                      : button == ButtonLeft ? SDL_HAT_LEFT
                                             : SDL_HAT_RIGHT;
    hat_ = type == SDL_JOYBUTTONDOWN ? (hat_ | bit) : (hat_ & ~bit);
    SDL_Event e = zeroedEvent();
    e.type = SDL_JOYHATMOTION;
    e.jhat.type = SDL_JOYHATMOTION;
    e.jhat.value = hat_;
    push(e);
#endif
  }
  void pushKey(Uint8 type, SDLKey key) {
    SDL_Event e = zeroedEvent();
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    push(e);
  }
  void pushHat(Uint8 value) {
    SDL_Event e = zeroedEvent();
    e.type = SDL_JOYHATMOTION;
    e.jhat.type = SDL_JOYHATMOTION;
    e.jhat.value = value;
    push(e);
  }
  void pushAxis(int axis, int value) {
    SDL_Event e = zeroedEvent();
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = static_cast<Uint8>(axis);
    e.jaxis.value = static_cast<Sint16>(value);
    push(e);
  }
  void pushQuit() {
    SDL_Event e = zeroedEvent();
    e.type = SDL_QUIT;
    push(e);
  }
  // Runs the loop for ms of game time.
  void play(int ms) {
    for (int t = 0; t < ms; t += 10) {
      advanceFakeClock(10);
      loopPass();
    }
  }
  void press(SDLKey key) {
    pushKey(SDL_KEYDOWN, key);
    pushKey(SDL_KEYUP, key);
    play(50);
  }
  // A notch of the mouse wheel with the pointer at row y: SDL 1.2 sends a press and a release of
  // the wheel's button.
  void turnWheel(Uint8 button, int y) {
    pushMouse(SDL_MOUSEBUTTONDOWN, 150, y, button);
    pushMouse(SDL_MOUSEBUTTONUP, 150, y, button);
    play(50);
  }
  void clickAt(int y) {
    pushMouse(SDL_MOUSEBUTTONDOWN, 150, y);
    pushMouse(SDL_MOUSEBUTTONUP, 150, y);
    play(50);
  }
  void pushMouse(Uint8 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e = zeroedEvent();
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.type = type;
      e.motion.x = static_cast<Uint16>(x);
      e.motion.y = static_cast<Uint16>(y);
      e.motion.xrel = 1;  // a real motion moves the pointer
    } else {
      e.button.type = type;
      e.button.button = button;
      e.button.x = static_cast<Uint16>(x);
      e.button.y = static_cast<Uint16>(y);
    }
    push(e);
  }
  bool queueEmpty() {
    SDL_Event e;
    SDL_PumpEvents();
    return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 0;
  }

  // Puts player 0 on (x, y), play under way, menu closed, with bump recorders above and to the right.
  void standPlayerBetweenRecorders(int x, int y) {
    EntPlayer& p = g().player(0);
    g().cellAt(p.x, p.y).occupant = nullptr;
    p.setPosition(x, y);
    g().cellAt(x, y).occupant = &p;
    g().cellAt(x, y - 1).occupant = &above_;
    g().cellAt(x + 1, y).occupant = &right_;
    g().levelStarted = 1;
    g().menu.open = 0;
  }

  Uint8 hat_ = SDL_HAT_CENTERED;
  std::string bumps_;
  BumpRecorder above_{bumps_, 'U'};
  BumpRecorder right_{bumps_, 'R'};
};

TEST_F(LoopTest, QuitDrainedWithOtherEventsStillRunsThatPassOnce) {
  pushDirection(SDL_JOYBUTTONDOWN, ButtonRight);
  pushQuit();
  pushDirection(SDL_JOYBUTTONUP, ButtonRight);
  loopPass();
  EXPECT_TRUE(loopState().quitRequested);
  EXPECT_TRUE(queueEmpty());
  EXPECT_EQ(loopState().ticksRun, 1u);
  EXPECT_EQ(loopState().framesRun, 1u);
}

TEST_F(LoopTest, TermAndIntBecomeAQuitRequestThatStillLetsThePassRun) {
  // A runner that starts the tests in the background may hand them SIGINT ignored, which the game
  // rightly keeps ignored; this test is about the game's own handlers.
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  installQuitSignalHandlers();
  for (int number : {SIGTERM, SIGINT}) {
    resetLoopState();
    advanceFakeClock(100);
    raise(number);
    EXPECT_FALSE(loopState().quitRequested) << "the handler itself only sets a flag";
    loopPass();
    EXPECT_TRUE(loopState().quitRequested) << number;
    EXPECT_EQ(loopState().ticksRun, 1u);
    EXPECT_EQ(loopState().framesRun, 1u);
    resetLoopState();
    loopPass();
    EXPECT_FALSE(loopState().quitRequested) << "one signal is one request";
  }
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}

TEST_F(LoopTest, AStallGivesExactlyOneTickAndOneFrame) {
  loopPass();
  ASSERT_EQ(loopState().ticksRun, 1u);
  ASSERT_EQ(loopState().framesRun, 1u);

  advanceFakeClock(500);  // fifteen tick periods and more than twelve frame periods
  loopPass();
  EXPECT_EQ(loopState().ticksRun, 2u);
  EXPECT_EQ(loopState().framesRun, 2u);
  // The next periods count from the end of the late work, not from where they should have been.
  EXPECT_EQ(lastTickTime, 1500u);
  EXPECT_EQ(lastRenderTime, 1500u);
  loopPass();
  EXPECT_EQ(loopState().ticksRun, 2u);
  EXPECT_EQ(loopState().framesRun, 2u);
}

TEST_F(LoopTest, TicksAndFramesGoOnWhenTheMillisecondCounterWraps) {
  setFakeClock(0xFFFFFF00u);
  loopPass();
  const uint32_t ticks = loopState().ticksRun, frames = loopState().framesRun;
  advanceFakeClock(0x124);  // the counter wraps to 36, far below the last tick's time
  loopPass();
  EXPECT_EQ(loopState().ticksRun, ticks + 1);
  EXPECT_EQ(loopState().framesRun, frames + 1);
}

TEST_F(LoopTest, PeriodsFollowTheSystemSetting) {
  struct Case {
    int toggles;  // activations of "System" on the settings page
    uint32_t ticks, frames;
  };
  // Passes every millisecond for 120 ms after a first pass at 1000 ms.
  const Case cases[] = {{0, 3, 3}, {1, 12, 3}, {2, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggles);
    Menu& menu = g().menu;
    menu.wizSystem = 0;
    applySystemPeriods(false);
    menu.settingsShown = 1;
    for (int i = 0; i < c.toggles; ++i) {
      menu.cursor = 2;
      menu.activate();
    }
    EXPECT_EQ(menu.wizSystem, c.toggles % 2);
    setFakeClock(1000);
    lastTickTime = lastRenderTime = 0;
    resetLoopState();
    loopPass();
    resetLoopState();
    for (int ms = 0; ms < 120; ++ms) {
      advanceFakeClock(1);
      loopPass();
    }
    EXPECT_EQ(loopState().ticksRun, c.ticks);
    EXPECT_EQ(loopState().framesRun, c.frames);
  }
  EXPECT_EQ(tickPeriod, 33u);
  EXPECT_EQ(renderPeriod, 40u);
}

// When ticks and frames ran over a stretch of fake time, and how many passes it took.
struct Schedule {
  std::vector<uint32_t> ticks, frames, paths;
  int passes = 0;
};

// Runs the loop from 1000 ms for ms milliseconds, either polling every millisecond or sleeping
// between passes as desktop builds do. With the pointer held, player 0 starts idle at (2, 5) of
// an empty field and the pointer stays on (12, 5), so a path is searched every 10 ms on the way.
Schedule runLoopFor(uint32_t ms, bool sleeping, bool pointerHeld) {
  setFakeClock(1000);
  lastTickTime = lastRenderTime = 0;
  lastPathTime = 0;
  resetLoopState();
  Game& g = game();
  g.menu.open = 0;
  if (pointerHeld) {
    EntPlayer& p = g.player(0);
    g.cellAt(p.x, p.y).occupant = nullptr;
    p.setPosition(2, 5);
    p.moving = 0;
    p.setPath({});
    g.cellAt(2, 5).occupant = &p;
    g.levelStarted = 1;
    touchSample.pressure = 1;
    loopState().pointerX = 8 + 18 * 12 + 5;
    loopState().pointerY = 22 + 18 * 5 + 5;
  }
  Schedule s;
  while (ticksNow() < 1000 + ms) {
    const uint32_t ticks = loopState().ticksRun, frames = loopState().framesRun;
    const int32_t path = lastPathTime;
    loopPass();
    ++s.passes;
    if (loopState().ticksRun != ticks) s.ticks.push_back(lastTickTime);
    if (loopState().framesRun != frames) s.frames.push_back(lastRenderTime);
    if (lastPathTime != path) s.paths.push_back(static_cast<uint32_t>(lastPathTime));
    if (!sleeping) {
      advanceFakeClock(1);
      continue;
    }
    const uint32_t wait = msUntilNextDue();
    EXPECT_GT(wait, 0u) << "something was due but the pass did not run it, at " << ticksNow();
    sleepMs(wait > 0 ? wait : 1);
  }
  touchSample = TouchSample();
  return s;
}

TEST_F(LoopTest, SleepingBetweenPassesKeepsEveryTickFrameAndPathSearchOnTime) {
  struct Case {
    const char* name;
    bool wiz, pointerHeld;
  };
  const Case cases[] = {{"GP2X", false, false}, {"WIZ", true, false}, {"pointer held on the field", false, true}};
  PathSearch search;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    applySystemPeriods(c.wiz);
    const Schedule polled = runLoopFor(2000, false, c.pointerHeld);
    const Schedule slept = runLoopFor(2000, true, c.pointerHeld);
    ASSERT_GT(polled.ticks.size(), 50u);
    EXPECT_EQ(slept.ticks, polled.ticks);
    EXPECT_EQ(slept.frames, polled.frames);
    EXPECT_EQ(slept.paths, polled.paths);
    if (c.pointerHeld) {
      ASSERT_GT(polled.paths.size(), 10u);
      EXPECT_EQ(polled.paths[1] - polled.paths[0], 10u);
      EXPECT_GT(g().player(0).x, 7) << "the searched paths were walked";
    }
    // A pass only when something is due: a tick, a frame or, with the pointer held, a path search.
    const size_t due = polled.ticks.size() + polled.frames.size() + (c.pointerHeld ? 200 : 0);
    EXPECT_LE(static_cast<size_t>(slept.passes), due) << "passes " << slept.passes;
  }
  applySystemPeriods(false);
}

TEST_F(LoopTest, TheSleepEndsWhenTheFirstOfTickFramePathSearchIsDue) {
  struct Case {
    uint32_t sinceTick, sinceFrame;
    bool pointerDown;
    uint32_t sincePath;
    uint32_t wait;
  };
  // GP2X periods: 33 ms between ticks, 40 between frames; a path search 10 ms after the last.
  const Case cases[] = {
      {0, 0, false, 0, 33},   {20, 0, false, 0, 13},  {0, 35, false, 0, 5},   {40, 0, false, 0, 0},
      {0, 50, false, 0, 0},   {0, 0, true, 3, 7},     {30, 0, true, 3, 3},    {0, 0, true, 10, 10},
      {0, 0, true, 500, 10},  {0, 0, false, 3, 33},
  };
  for (const Case& c : cases) {
    setFakeClock(5000);
    lastTickTime = 5000 - c.sinceTick;
    lastRenderTime = 5000 - c.sinceFrame;
    lastPathTime = static_cast<int32_t>(5000 - c.sincePath);
    loopState().pointerDown = c.pointerDown;
    EXPECT_EQ(msUntilNextDue(), c.wait) << c.sinceTick << " " << c.sinceFrame << " " << c.pointerDown << " "
                                         << c.sincePath;
  }
  // Periods count elapsed time, so a tick due just across the counter's wrap is still 13 ms away.
  setFakeClock(5);
  lastTickTime = 0xFFFFFFF1u;  // 20 ms ago
  lastRenderTime = 5;
  loopState().pointerDown = false;
  EXPECT_EQ(msUntilNextDue(), 13u);
}

TEST_F(LoopTest, HeldDirectionsSendTheirRequestsInOrderOnEveryPass) {
  // Joystick 0's directions and the desktop keys that stand for them take the same path.
  struct Case {
    const char* name;
    bool keys;
    SDLKey up, right;
  };
  const Case cases[] = {{"buttons", false, SDLK_UNKNOWN, SDLK_UNKNOWN},
                        {"arrow keys", true, SDLK_UP, SDLK_RIGHT},
                        {"W and D", true, SDLK_w, SDLK_d}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetLoopState();
    bumps_.clear();
    standPlayerBetweenRecorders(5, 5);
    if (c.keys) {
      pushKey(SDL_KEYDOWN, c.up);
      pushKey(SDL_KEYDOWN, c.right);
    } else {
      pushDirection(SDL_JOYBUTTONDOWN, ButtonRight);
      pushDirection(SDL_JOYBUTTONDOWN, ButtonUp);
    }
    loopPass();
    loopPass();
    // Up goes first whatever order the buttons went down in; the player stays put, so both bump.
    EXPECT_EQ(bumps_, "URUR");
    if (c.keys) {
      pushKey(SDL_KEYUP, c.up);
      pushKey(SDL_KEYUP, c.right);
    } else {
      pushDirection(SDL_JOYBUTTONUP, ButtonUp);
      pushDirection(SDL_JOYBUTTONUP, ButtonRight);
    }
    loopPass();
    EXPECT_EQ(bumps_, "URUR");
    EXPECT_EQ(g().player(0).position(), GridPos(5, 5));
  }
}

// A fast tap: the button goes down and up while the loop sleeps, so one drain sees both. The
// consoles' polling loop would have seen it held for at least one pass; desktops, whose loop
// sleeps, must act on it just the same, once.
TEST_F(LoopTest, ATapBetweenTwoPassesOfASleepingLoopMovesOnce) {
  struct Case {
    const char* name;
    std::function<void()> tap;
  };
  const Case cases[] = {
#if MORVANE_HANDHELD
      {"button", [&] { pushJoyButton(SDL_JOYBUTTONDOWN, ButtonRight); pushJoyButton(SDL_JOYBUTTONUP, ButtonRight); }},
#else
      {"key", [&] { pushKey(SDL_KEYDOWN, SDLK_RIGHT); pushKey(SDL_KEYUP, SDLK_RIGHT); }},
      {"gamepad hat", [&] { pushHat(SDL_HAT_RIGHT); pushHat(SDL_HAT_CENTERED); }},
      {"gamepad stick", [&] { pushAxis(0, 30000); pushAxis(0, 0); }},
#endif
  };
  const std::string oneStep = MORVANE_HANDHELD ? "" : "R";  // the consoles never sleep between passes
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetLoopState();
    bumps_.clear();
    standPlayerBetweenRecorders(5, 5);
    setFakeClock(1000);
    loopPass();
    sleepMs(msUntilNextDue());
    c.tap();
    loopPass();
    EXPECT_EQ(bumps_, oneStep);
    sleepMs(msUntilNextDue());
    loopPass();
    loopPass();
    EXPECT_EQ(bumps_, oneStep) << "a tap is one move request, not a held button";

    // A tap during a slide is dropped, as on the consoles: there is no queue of moves.
    g().player(0).moving = 1;
    c.tap();
    loopPass();
    g().player(0).moving = 0;
    loopPass();
    EXPECT_EQ(bumps_, oneStep);
  }
}

TEST_F(LoopTest, AClickBetweenTwoPassesWalksOnlyWhenItBeganOnTheField) {
  PathSearch search;
  standPlayerBetweenRecorders(5, 5);
  setFakeClock(1000);
  const int fieldX = 8 + 18 * 10 + 5, fieldY = 22 + 18 * 8 + 5;  // cell (10, 8)
  pushMouse(SDL_MOUSEBUTTONDOWN, fieldX, fieldY);
  pushMouse(SDL_MOUSEBUTTONUP, fieldX, fieldY);
  loopPass();
  EXPECT_EQ(loopState().pointerDown, !MORVANE_HANDHELD);
  EXPECT_EQ(g().player(0).path.empty(), MORVANE_HANDHELD != 0);

  // A click that began on the open menu belongs to it, even when the menu closes before the release.
  g().player(0).setPath({});
  g().menu.open = 1;
  advanceFakeClock(100);
  pushMouse(SDL_MOUSEBUTTONDOWN, fieldX, fieldY);
  pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  pushMouse(SDL_MOUSEBUTTONUP, fieldX, fieldY);
  loopPass();
  EXPECT_EQ(g().menu.open, 0);
  EXPECT_FALSE(loopState().pointerDown);
  EXPECT_TRUE(g().player(0).path.empty());
}

// A game that ends while the left button is held shows its end (desktops: the end-of-run screen,
// the consoles: the scores); letting go must not move on before the player has seen it. A press
// that begins on the screen does.
TEST_F(LoopTest, ReleasingAButtonHeldWhenTheGameEndedLeavesTheScoresUp) {
  EntPlayer& p = g().player(0);
  p.life = 0;
  g().menu.open = 0;
  g().splashStart = -1;
  const int x = 150, y = 124;  // the "High Scores" row, the item the cursor goes to
  auto click = [&] {
    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    pushMouse(SDL_MOUSEBUTTONUP, x, y);
    loopPass();
  };
#if MORVANE_HANDHELD
  const uint8_t& endShown = g().highScores.shown;
#else
  const uint8_t& endShown = g().runEnd.shown;
#endif
  pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  loopPass();
  ASSERT_EQ(p.dead, 1);
  ASSERT_TRUE(endShown);
  pushMouse(SDL_MOUSEBUTTONUP, x, y);
  loopPass();
  EXPECT_TRUE(endShown);
#if !MORVANE_HANDHELD
  click();
  EXPECT_FALSE(g().runEnd.shown);
  EXPECT_TRUE(g().highScores.shown);
#endif
  click();
  EXPECT_FALSE(g().highScores.shown);
}

TEST_F(LoopTest, OpeningTheMenuLeavesAHeldDirectionWorking) {
  standPlayerBetweenRecorders(5, 5);
  pushDirection(SDL_JOYBUTTONDOWN, ButtonUp);
  loopPass();
  pushKey(SDL_KEYDOWN, SDLK_ESCAPE);  // X: open the menu
  loopPass();
  EXPECT_EQ(g().menu.open, 1);
  EXPECT_EQ(bumps_, "UU");
  pushDirection(SDL_JOYBUTTONUP, ButtonUp);
  loopPass();
  EXPECT_EQ(bumps_, "UU");
}

TEST_F(LoopTest, PointerCountsAsDownOnlyWithTheMenuClosed) {
  struct Case {
    uint8_t menuOpen;
    uint16_t pressure;
    bool down;
  };
  const Case cases[] = {{0, 1, true}, {1, 1, false}, {0, 0, false}};
  for (const Case& c : cases) {
    g().menu.open = c.menuOpen;
    touchSample.pressure = c.pressure;
    loopPass();
    EXPECT_EQ(loopState().pointerDown, c.down) << int(c.menuOpen) << " " << c.pressure;
  }
  touchSample = TouchSample();
}

// The pointer is read before the tick: a tick that ends the game (and opens the menu) does not
// take back the press of that pass.
namespace {
// A row inside the pointer zone of the pack page's panel slot.
int slotRow(int32_t slot) {
#if MORVANE_HANDHELD
  return 46 + 15 * slot;
#else
  return 46 + 14 * slot;
#endif
}

// True when item is on the pack page's panel.
bool onPanel(const Menu& menu, int32_t item) {
  for (int32_t slot = 0; slot < kListSlots; ++slot)
    if (menu.packWindow().itemInSlot(slot) == item) return true;
  return false;
}
}  // namespace

// Thirty-two packs, more than the panel holds: the cursor moved past the bottom and back up stays
// on the panel; the wheel and a click on a mark move the list, the cursor kept on it; a click on
// a scrolled row starts that row's pack.
TEST_F(LoopTest, ALongPackListScrollsUnderTheKeysTheWheelAndTheMarks) {
  std::string names;
  for (int i = 1; i <= kPackSlots; ++i) names += "Pack" + std::to_string(i) + "\n";
  writeFile("levelpacks.txt", names);
  Menu& menu = g().menu;
  readPackList(menu);
  menu.cursor = 0;
  press(SDLK_RETURN);  // "New Game"
  ASSERT_TRUE(menu.packPageShown);

  for (int i = 1; i <= 16; ++i) {
    press(SDLK_DOWN);
    ASSERT_EQ(menu.cursor, i);
    EXPECT_TRUE(onPanel(menu, i)) << "after " << i << " presses of Down";
  }
  EXPECT_EQ(menu.packWindow().itemInSlot(0), kSlotMoreAbove);
  EXPECT_EQ(menu.packWindow().itemInSlot(kListSlots - 1), kSlotMoreBelow);
  EXPECT_EQ(menu.packWindow().itemInSlot(kListSlots - 2), 16);  // the list moved no further than needed
  for (int i = 15; i >= 0; --i) {
    press(SDLK_UP);
    ASSERT_EQ(menu.cursor, i);
    EXPECT_TRUE(onPanel(menu, i)) << "back up at " << i;
  }
  EXPECT_EQ(menu.packWindow().itemInSlot(0), 0);

  // The wheel with the pointer above the list: the cursor is carried along on the panel's first row.
  for (int notch = 0; notch < 3; ++notch) turnWheel(SDL_BUTTON_WHEELDOWN, 20);
  EXPECT_EQ(menu.packListTop, 4);
  EXPECT_EQ(menu.cursor, 4);
  // With the pointer on a row, that row is highlighted, as moving onto it would.
  turnWheel(SDL_BUTTON_WHEELUP, slotRow(3));
  EXPECT_EQ(menu.packListTop, 3);
  EXPECT_EQ(menu.cursor, 5);

  // A click on the mark below turns a page and starts nothing.
  clickAt(slotRow(kListSlots - 1));
  EXPECT_EQ(menu.packListTop, 3 + kListPage);
  EXPECT_TRUE(menu.open && menu.packPageShown);
  EXPECT_EQ(menu.cursor, 3 + kListPage);

  // Over a scrolled row and a click: that pack starts (and, having no maps, ends at once).
  pushMouse(SDL_MOUSEMOTION, 150, slotRow(6));
  clickAt(slotRow(6));
  EXPECT_FALSE(menu.packPageShown);
  EXPECT_EQ(g().packName, "Pack" + std::to_string(3 + kListPage + 5));
}

TEST_F(LoopTest, PointerStateIsTakenBeforeTheTickAndTheFrame) {
  EntPlayer& p = g().player(0);
  ASSERT_EQ(g().cellAt(p.x, p.y).occupant, &p);
  p.life = 0;
  g().menu.open = 0;
  g().splashStart = -1;
  touchSample.pressure = 1;
  loopPass();
  EXPECT_EQ(loopState().ticksRun, 1u);
  EXPECT_EQ(p.dead, 1);
  EXPECT_EQ(g().menu.open, 1);
  EXPECT_TRUE(loopState().pointerDown);
  touchSample = TouchSample();
}

class ScaledLoopTest : public LoopTest {
 protected:
  int scale() const override { return 3; }
};

TEST_F(ScaledLoopTest, PointerPositionsReachTheGameInItsOwnCoordinates) {
  ASSERT_EQ(screen->w, 960);
  ASSERT_EQ(screen->h, 720);
  pushMouse(SDL_MOUSEMOTION, 3 * 150 + 2, 3 * 100 + 1);
  loopPass();
  EXPECT_EQ(loopState().pointerX, 150);
  EXPECT_EQ(loopState().pointerY, 100);

  // The corner button lies at 265..312 x 223..236 of the game's screen, whatever the window size.
  ASSERT_EQ(g().menu.open, 1);
  pushMouse(SDL_MOUSEBUTTONUP, 3 * 270, 3 * 230);
  loopPass();
  EXPECT_EQ(g().menu.open, 0);
  EXPECT_EQ(loopState().pointerX, 270);
  EXPECT_EQ(loopState().pointerY, 230);
}


// The screen's colour at a window point, and whether it is within a few steps of r, g, b.
bool screenNear(int x, int y, int r, int g, int b) {
  Uint8 sr, sg, sb;
  readRGB(getPixel(screen, x, y), screen->format, &sr, &sg, &sb);
  return std::abs(sr - r) <= 8 && std::abs(sg - g) <= 8 && std::abs(sb - b) <= 8;
}
// The screen at a window point shows the back buffer's pixel beneath it.
bool screenShowsGame(int x, int y) {
  SDL_Surface* back = game().backBuffer;
  Uint8 r, g, b;
  readRGB(getPixel(back, x / displayScale, y / displayScale), back->format, &r, &g, &b);
  return screenNear(x, y, r, g, b);
}

#if MORVANE_HANDHELD
TEST_F(LoopTest, TheConsoleButtonsKeepTheirNumbersAndThePointerStaysHidden) {
  pushJoyButton(SDL_JOYBUTTONDOWN, 14);  // X closes the menu
  loopPass();
  EXPECT_EQ(g().menu.open, 0);
  for (int button : {1, 7}) pushJoyButton(SDL_JOYBUTTONDOWN, button);
  loopPass();
  EXPECT_EQ(g().menu.open, 0);
  pushJoyButton(SDL_JOYBUTTONDOWN, 14);
  loopPass();
  g().menu.cursor = 4;
  pushJoyButton(SDL_JOYBUTTONDOWN, 13);  // B on "Quit Game"
  pushMouse(SDL_MOUSEMOTION, 100, 100);
  advanceFakeClock(100);
  loopPass();
  EXPECT_TRUE(loopState().quitRequested);
  EXPECT_FALSE(pointerShown());
  EXPECT_TRUE(screenShowsGame(100, 100));
}
#else
TEST_F(LoopTest, SdlCompatsControllerSwitchChoosesThePadLayout) {
  // How sdl12-compat numbers a pad when a firmware's launcher turns its controller mapping on.
  const std::pair<const char*, PadLayout> settings[] = {{"1", PadLayout::GameController},
                                                        {"true", PadLayout::GameController},
                                                        {"0", PadLayout::Linux},
                                                        {"", PadLayout::Linux}};
  for (const auto& [value, layout] : settings) {
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", value, 1);
    EXPECT_EQ(padLayoutFromEnvironment(), layout) << value;
  }
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  EXPECT_EQ(padLayoutFromEnvironment(), PadLayout::Linux);
}

TEST_F(LoopTest, PadButtonsInEachLayout) {
  // The Linux layout: 0 is B, 1 and 7 open and close the menu, the d-pad is a hat. The game
  // controller layout: 0 is A, 1 and 6 (Start) open and close the menu, the d-pad is 11-14.
  struct Case {
    PadLayout layout;
    int button;
    uint8_t menuOpen;
    uint8_t menuOpenAfter;  // the menu's cursor stands on "Quit Game", so B shows as a quit request
    bool quits;
    const char* heldWhileDown;  // U D L R held while the button is down, the menu closed
  };
  constexpr PadLayout L = PadLayout::Linux, C = PadLayout::GameController;
  const Case cases[] = {
      {L, 0, 1, 1, true, ""},    {L, 1, 1, 0, false, ""},   {L, 1, 0, 1, false, ""},
      {L, 7, 1, 0, false, ""},   {L, 13, 1, 1, false, ""},  {L, 14, 1, 1, false, ""},
      {L, 2, 0, 0, false, ""},   {L, 4, 0, 0, false, ""},   {L, 6, 0, 0, false, ""},
      {C, 0, 1, 1, true, ""},    {C, 1, 1, 0, false, ""},   {C, 6, 1, 0, false, ""},
      {C, 7, 1, 1, false, ""},   {C, 11, 1, 1, false, "U"}, {C, 12, 1, 1, false, "D"},
      {C, 13, 1, 1, false, "L"}, {C, 14, 1, 1, false, "R"}, {C, 15, 1, 1, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.layout == C ? "controller " : "linux ") << c.button);
    padLayout = c.layout;
    resetLoopState();
    g().menu.open = c.menuOpen;
    g().menu.cursor = 4;
    pushJoyButton(SDL_JOYBUTTONDOWN, c.button);
    pushJoyButton(SDL_JOYBUTTONUP, c.button);
    loopPass();
    EXPECT_EQ(g().menu.open, c.menuOpenAfter);
    EXPECT_EQ(loopState().quitRequested, c.quits);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(loopState().directionHeld[d], 0) << d;

    resetLoopState();
    standPlayerBetweenRecorders(5, 5);
    pushJoyButton(SDL_JOYBUTTONDOWN, c.button);
    loopPass();
    std::string held;
    for (int d = 0; d < 4; ++d)
      if (loopState().directionHeld[d]) held += "UDLR"[d];
    EXPECT_EQ(held, c.heldWhileDown);
    pushJoyButton(SDL_JOYBUTTONUP, c.button);
    loopPass();
    for (int d = 0; d < 4; ++d) EXPECT_EQ(loopState().directionHeld[d], 0) << d;
  }
  padLayout = PadLayout::Linux;
}

TEST_F(LoopTest, GamepadHatAndStickHoldTheDirections) {
  struct Step {
    const char* what;
    bool hat;
    int axis, value;  // the hat's value, or an axis and its position
    const char* held;  // U D L R of the directions held afterwards
  };
  const Step steps[] = {
      {"hat up", true, 0, SDL_HAT_UP, "U"},
      {"hat rolled to up-right", true, 0, SDL_HAT_RIGHTUP, "UR"},
      {"hat centred", true, 0, SDL_HAT_CENTERED, ""},
      {"stick left", false, 0, -20000, "L"},
      {"stick back between the zones", false, 0, -14000, "L"},
      {"stick inside the release zone", false, 0, -11000, ""},
      {"stick out to between the zones", false, 0, 14000, ""},
      {"stick right", false, 0, 20000, "R"},
      {"stick flicked to the left", false, 0, -32768, "L"},
      {"stick flicked back to the right", false, 0, 32767, "R"},
      {"stick down as well", false, 1, 32767, "DR"},
      {"a third axis", false, 2, 32767, "DR"},
      {"stick centred across", false, 0, 0, "D"},
      {"hat down too", true, 0, SDL_HAT_DOWN, "D"},
      {"stick up while the hat holds down", false, 1, -20000, "UD"},
      {"hat centred, stick still up", true, 0, SDL_HAT_CENTERED, "U"},
      {"stick centred", false, 1, 0, ""},
  };
  standPlayerBetweenRecorders(5, 5);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.hat)
      pushHat(static_cast<Uint8>(step.value));
    else
      pushAxis(step.axis, step.value);
    loopPass();
    std::string held;
    for (int d = 0; d < 4; ++d)
      if (loopState().directionHeld[d]) held += "UDLR"[d];
    EXPECT_EQ(held, step.held);
  }
  // On the open menu a push is one cursor step, however long it is held.
  g().menu.open = 1;
  g().menu.cursor = 0;
  pushHat(SDL_HAT_DOWN);
  loopPass();
  loopPass();
  pushHat(SDL_HAT_CENTERED);
  pushAxis(1, 30000);
  loopPass();
  EXPECT_EQ(g().menu.cursor, 2);
}

TEST_F(ScaledLoopTest, ThePointerIsDrawnAtTheMouseUntilItRestsOrKeysAreUsed) {
  // The pointer's tip is its dark outline; one pixel in and down is its light body. At scale 3
  // every picture pixel is 3 x 3, so both show 3 window pixels apart.
  const int x = 3 * 100 + 1, y = 3 * 60 + 2;
  auto drawnAt = [&]() {
    return screenNear(x, y, 30, 24, 44) && screenNear(x + 2, y + 2, 30, 24, 44) &&
           screenNear(x + 3, y + 6, 248, 246, 236) && screenNear(x + 5, y + 8, 248, 246, 236);
  };
  auto frame = [&](uint32_t ms) {
    advanceFakeClock(ms);
    lastRenderTime = ticksNow() - renderPeriod;
    loopPass();
  };
  frame(0);
  EXPECT_FALSE(drawnAt()) << "no pointer before the mouse is used";
  EXPECT_TRUE(screenShowsGame(x, y));

  pushMouse(SDL_MOUSEMOTION, x, y);
  frame(0);
  EXPECT_TRUE(drawnAt());
  frame(kPointerRestMs - 1);
  EXPECT_TRUE(drawnAt());
  frame(1);
  EXPECT_FALSE(drawnAt()) << "the mouse rested for " << kPointerRestMs << " ms";
  EXPECT_TRUE(screenShowsGame(x, y));

  struct Hider {
    const char* what;
    std::function<void()> push;
  };
  const Hider hiders[] = {
      {"a key", [&] { pushKey(SDL_KEYDOWN, SDLK_LEFT); }},
      {"a key the game does not use", [&] { pushKey(SDL_KEYDOWN, SDLK_F1); }},
      {"a gamepad button", [&] { pushJoyButton(SDL_JOYBUTTONDOWN, 3); }},
      {"the hat", [&] { pushHat(SDL_HAT_LEFT); }},
      {"the stick", [&] { pushAxis(0, -30000); }},
      {"the mouse leaving the window",
       [&] {
         SDL_Event e = zeroedEvent();
         e.type = SDL_ACTIVEEVENT;
         e.active.type = SDL_ACTIVEEVENT;
         e.active.gain = 0;
         e.active.state = SDL_APPMOUSEFOCUS;
         push(e);
       }},
  };
  for (const Hider& h : hiders) {
    SCOPED_TRACE(h.what);
    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);  // a click shows it as well as a move
    frame(1);
    ASSERT_TRUE(drawnAt());
    h.push();
    frame(1);
    EXPECT_FALSE(drawnAt());
    EXPECT_TRUE(screenShowsGame(x, y));
    resetLoopState();
  }
  // A stick resting inside its dead zone is no use of the gamepad.
  pushMouse(SDL_MOUSEMOTION, x, y);
  pushAxis(1, 3000);
  frame(1);
  EXPECT_TRUE(drawnAt());
}

// sdl12-compat reports a motion that moved nothing when the window gains focus, wherever the real
// pointer is; it neither shows the pointer nor moves the menu cursor.
TEST_F(ScaledLoopTest, AMotionThatMovedNothingIsNoUseOfTheMouse) {
  ASSERT_EQ(g().menu.cursor, 0);
  SDL_Event e = zeroedEvent();
  e.type = SDL_MOUSEMOTION;
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.x = 3 * 160;
  e.motion.y = 3 * 124;  // "High Scores"
  push(e);
  advanceFakeClock(0);
  lastRenderTime = ticksNow() - renderPeriod;
  loopPass();
  EXPECT_EQ(g().menu.cursor, 0);
  EXPECT_TRUE(screenShowsGame(3 * 160 + 1, 3 * 124 + 2)) << "no pointer drawn";

  pushMouse(SDL_MOUSEMOTION, 3 * 160, 3 * 124);
  loopPass();
  EXPECT_EQ(g().menu.cursor, 2);
}

TEST_F(ScaledLoopTest, F11SwitchesToTheDisplaysSizeAndBack) {
  displayWidth = 1920;
  displayHeight = 1080;
  pushKey(SDL_KEYDOWN, SDLK_F11);
  pushKey(SDL_KEYUP, SDLK_F11);
  loopPass();
  EXPECT_TRUE(fullscreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 1920);
  EXPECT_EQ(screen->h, 1080);
  // The picture at 4x from (320, 60): the pointer finds the game's pixel under it.
  pushMouse(SDL_MOUSEMOTION, 320 + 4 * 150 + 3, 60 + 4 * 100);
  loopPass();
  EXPECT_EQ(loopState().pointerX, 150);
  EXPECT_EQ(loopState().pointerY, 100);
  pushKey(SDL_KEYDOWN, SDLK_F11);
  loopPass();
  EXPECT_FALSE(fullscreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 960);
  pushMouse(SDL_MOUSEMOTION, 3 * 150 + 2, 3 * 100);
  loopPass();
  EXPECT_EQ(loopState().pointerX, 150);
  EXPECT_EQ(loopState().pointerY, 100);

  // A display that refuses fullscreen leaves the window as it was.
  setVideoMode = [](int w, int h, int bpp, Uint32 flags) -> SDL_Surface* {
    if (flags & SDL_FULLSCREEN) return nullptr;
    return SDL_SetVideoMode(w, h, bpp, flags);
  };
  pushKey(SDL_KEYDOWN, SDLK_F11);
  loopPass();
  EXPECT_FALSE(fullscreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 960);
}
#endif

}  // namespace

#if !MORVANE_HANDHELD
// A pack's progress and practice runs, played through the loop as a player does: keys pressed on
// the menu, levels won by walking, the game quit and started again in the same folder.
class PackProgressLoopTest : public LoopTest {
 protected:
  static constexpr int kLevels = 4;

  void SetUp() override {
    LoopTest::SetUp();
    // Every level of the pack "trial" is won with one step right, onto its only red mushroom.
    writeLevels(kLevels);
    writeFile("levelpacks.txt", "trial\n");
    startGameAgain();
  }
  // The pack "trial" with levels 1 to count.
  void writeLevels(int count) {
    std::string level;
    for (int x = 0; x < kGridColumns; ++x) {
      for (int y = 0; y < kGridRows; ++y) level += x == 0 && y == 5 ? "3 " : x == 1 && y == 5 ? "6 " : "16 ";
      level += "\n";
    }
    level += "One^step.\n";
    scrambleBytes(level, MORVANE_MAP_SCRAMBLE_KEY);
    for (int i = 1; i <= count; ++i) writeFile("maps/trial" + std::to_string(i) + ".mrl", level);
  }
  // The player quits and starts the game again in the same folder.
  void startGameAgain() {
    game_.reset();
    game_ = std::make_unique<Game>();
    g().splashStart = -1;
  }
  // From the menu's main page: "New Game", then the pack.
  void choosePack() {
    g().menu.cursor = 0;
    press(SDLK_RETURN);
    press(SDLK_DOWN);
    press(SDLK_RETURN);
  }
  // Waits out the get-ready banner and wins the level with one step.
  void winLevel() {
    play(5000);
    ASSERT_TRUE(g().levelStarted);
    press(SDLK_RIGHT);
    play(1000);
  }
  // Ends the run where it stands, as a fatal mushroom would, and moves on from the end-of-run
  // screen to the scores.
  void die() {
    g().player(0).life = 0;
    play(200);
    ASSERT_TRUE(g().runEnd.shown);
    press(SDLK_RETURN);
    ASSERT_TRUE(g().highScores.shown);
  }
  std::string scoreTable() { return std::filesystem::exists("highscores.dat") ? readFile("highscores.dat") : ""; }
};

TEST_F(PackProgressLoopTest, LevelsReachedAreKeptAndPracticeRunsRecordNoScore) {
  choosePack();
  ASSERT_EQ(g().levelNumber, 1);
  winLevel();
  winLevel();
  ASSERT_EQ(g().levelNumber, 3);
  EXPECT_EQ(readFile(kProgressFile), std::string("# Morvane pack progress, written by the game: pack, highest level reached\ntrial 3\n"));

  startGameAgain();
  EXPECT_EQ(g().menu.packReached(0), 3);
  EXPECT_EQ(g().menu.packLevels[0], kLevels);

  // The pack now opens its practice page: full run, then practice from levels 1 to 3.
  choosePack();
  ASSERT_EQ(g().menu.practicePack, 0);
  EXPECT_TRUE(g().menu.open);
  EXPECT_EQ(g().menu.lastItem(), 3);
  press(SDLK_DOWN);
  press(SDLK_DOWN);
  press(SDLK_RETURN);
  EXPECT_FALSE(g().menu.open);
  EXPECT_EQ(g().levelNumber, 2);
  EXPECT_EQ(g().player(0).life, 100);
  EXPECT_EQ(g().player(0).score, 0);
  const std::string before = scoreTable();
  die();
  EXPECT_TRUE(g().highScores.practiceShown);
  EXPECT_EQ(scoreTable(), before);
  press(SDLK_RETURN);  // "High Scores" hides the screen
  EXPECT_FALSE(g().highScores.shown || g().highScores.practiceShown);

  // The full run from the same page is scored as before.
  choosePack();
  press(SDLK_RETURN);
  EXPECT_EQ(g().levelNumber, 1);
  winLevel();
  die();
  EXPECT_FALSE(g().highScores.practiceShown);
  EXPECT_GT(g().highScores.entries[0].score, 0);
  EXPECT_EQ(g().highScores.entries[0].level, 2);
  EXPECT_NE(scoreTable(), before);
}

// Every way a run ends first shows the end-of-run screen with what happened: how it ended, the pack
// and last level, what took the last of the life, the place in the table. Return, a click or a few
// seconds' wait moves on to the table, the cursor on "High Scores".
TEST_F(PackProgressLoopTest, EveryEndOfARunSaysWhatHappened) {
  enum MoveOn { ByReturn, ByClick, ByWaiting };
  struct Case {
    const char* what;
    int32_t practiceFrom;  // -1: a random run; 0: the pack's full run; k: practice from level k
    bool purpleDeath;      // dies by eating a purple mushroom; else wins levels to the pack's end
    RunEndKind kind;
    const char* pack;
    int32_t level;
    int32_t place;
    MoveOn moveOn;
  };
  const Case cases[] = {
      {"death in a random run", -1, true, RunEndDeath, "", 1, 0, ByReturn},
      {"death in a pack", 0, true, RunEndDeath, "trial", 1, 0, ByClick},
      {"a pack's end", 0, false, RunEndPackComplete, "trial", kLevels, 0, ByWaiting},
      {"a practice run's death", 2, true, RunEndDeath, "trial", 2, kNotInTable, ByReturn},
      {"a practice run's end", 3, false, RunEndPackComplete, "trial", kLevels, kNotInTable, ByClick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("highscores.dat");
    writeFile(kProgressFile, c.practiceFrom > 0 ? "trial 4\n" : "");
    startGameAgain();
    g().menu.cursor = 0;
    press(SDLK_RETURN);  // "New Game"
    if (c.practiceFrom >= 0) {
      press(SDLK_DOWN);
      press(SDLK_RETURN);  // the pack, or its practice page
      for (int i = 0; i < c.practiceFrom; ++i) press(SDLK_DOWN);
    }
    press(SDLK_RETURN);
    ASSERT_FALSE(g().menu.open);
    play(5000);
    if (c.purpleDeath) {
      // The mushroom beside the player turns purple and takes the last of 40 life.
      EntPlayer& p = g().player(0);
      const GridPos cell = p.position();
      ASSERT_LT(cell.x, kGridColumns - 1);
      g().cellAt(cell.x + 1, cell.y).occupant = nullptr;
      g().placeFromPool(g().mushrooms, g().mushroomCount, cell.x + 1, cell.y,
                        [](EntMushroom& m) { m.setUpMushroom(VarietyP); });
      p.life = 40;
      press(SDLK_RIGHT);
      play(500);
    } else {
      while (g().levelNumber < kLevels) winLevel();
      winLevel();
    }
    const RunEndScreen& end = g().runEnd;
    ASSERT_TRUE(end.shown);
    EXPECT_FALSE(g().highScores.shown);
    EXPECT_EQ(end.kind, c.kind);
    EXPECT_STREQ(end.pack, c.pack);
    EXPECT_EQ(end.level, c.level);
    EXPECT_EQ(g().levelNumber, c.level);
    EXPECT_EQ(end.lifeLoss, c.purpleDeath ? LifeLossPurpleMushroom : LifeLossUnknown);
    EXPECT_EQ(end.practice != 0, c.practiceFrom > 0);
    EXPECT_EQ(end.place, c.place);
    EXPECT_EQ(end.score, g().player(0).score);
    EXPECT_FALSE(restartOffered());
    press(SDLK_DOWN);  // no other key leaves the screen
    ASSERT_TRUE(end.shown);
    if (c.moveOn == ByReturn) press(SDLK_RETURN);
    if (c.moveOn == ByClick) {
      pushMouse(SDL_MOUSEBUTTONDOWN, 150, 200);
      pushMouse(SDL_MOUSEBUTTONUP, 150, 200);
      play(50);
    }
    if (c.moveOn == ByWaiting) {
      // The screen came up within the second winLevel played after the last step.
      play(kRunEndScreenMs - 2000);
      EXPECT_TRUE(end.shown);
      play(2000);
    }
    EXPECT_FALSE(end.shown);
    EXPECT_TRUE(g().highScores.shown);
    EXPECT_TRUE(g().menu.open);
    EXPECT_EQ(g().menu.cursor, 2);
    EXPECT_EQ(g().highScores.entries[0].score > 0, c.place == 0);
  }
}

// A name in levelpacks.txt with no maps ends at once and says so, naming the pack, not "Random
// Levels"; a pack that loses a map while played still ends as complete.
TEST_F(PackProgressLoopTest, APackWithNoMapsSaysSoOnItsEndScreen) {
  writeFile("levelpacks.txt", "ghost trial\n");
  startGameAgain();
  choosePack();  // "ghost", the first pack
  ASSERT_TRUE(g().runEnd.shown);
  EXPECT_EQ(g().runEnd.kind, RunEndPackHasNoMaps);
  EXPECT_STREQ(g().runEnd.pack, "ghost");
  EXPECT_EQ(currentEnding().how, EndPackComplete);
  press(SDLK_RETURN);
  EXPECT_TRUE(g().highScores.shown);

  startGameAgain();
  g().menu.cursor = 0;
  press(SDLK_RETURN);
  press(SDLK_DOWN);
  press(SDLK_DOWN);
  press(SDLK_RETURN);  // "trial"
  std::filesystem::remove("maps/trial2.mrl");
  winLevel();
  ASSERT_TRUE(g().runEnd.shown);
  EXPECT_EQ(g().runEnd.kind, RunEndPackComplete);
  EXPECT_STREQ(g().runEnd.pack, "trial");
}

// Escape on the practice page closes the menu and goes back to the pack list, the pack
// highlighted; a game that ends under the open page leaves it too.
TEST_F(PackProgressLoopTest, EscapeAndAGameEndLeaveThePracticePage) {
  writeFile(kProgressFile, "trial 2\n");
  startGameAgain();
  choosePack();
  press(SDLK_DOWN);
  press(SDLK_DOWN);
  ASSERT_EQ(g().menu.cursor, 2);  // "Practice Level 2"
  press(SDLK_ESCAPE);
  EXPECT_FALSE(g().menu.open);
  press(SDLK_ESCAPE);
  EXPECT_TRUE(g().menu.packPageShown);
  EXPECT_EQ(g().menu.practicePack, -1);
  EXPECT_EQ(g().menu.cursor, 1);

  press(SDLK_RETURN);
  ASSERT_EQ(g().menu.practicePack, 0);
  die();  // the run under the menu ends while the practice page is open
  press(SDLK_RETURN);  // "High Scores" hides the screen
  press(SDLK_UP);
  press(SDLK_UP);
  press(SDLK_RETURN);  // "New Game"
  EXPECT_TRUE(g().menu.packPageShown);
  EXPECT_EQ(g().menu.practicePack, -1);
}
// The pointer on the practice page: moving over a row highlights it, and a click starts the row
// under it, whichever row is highlighted; a click between two rows or below the list starts nothing.
TEST_F(PackProgressLoopTest, ThePointerPicksAPracticeLevel) {
  writeFile(kProgressFile, "trial 3\n");
  // Item i is drawn from row 40 + 14 i; its zone holds rows 41 + 14 i to 51 + 14 i.
  auto rowOf = [](int item) { return 46 + 14 * item; };
  struct Case {
    const char* where;
    int y;
    int32_t level;  // level started; 0: nothing started
    bool practice;
  };
  const Case cases[] = {
      {"on the full run's row", rowOf(0), 1, false},
      {"on practice level 3", rowOf(3), 3, true},
      {"on practice level 2, its zone's first row", 41 + 14 * 2, 2, true},
      {"between practice levels 2 and 3", 53 + 14 * 2, 0, false},
      {"below the list", rowOf(4), 0, false},
      {"above the list", 30, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    startGameAgain();
    choosePack();
    ASSERT_EQ(g().menu.practicePack, 0);
    press(SDLK_DOWN);  // "Practice Level 1" highlighted, the row the keyboard would start
    pushMouse(SDL_MOUSEBUTTONDOWN, 150, c.y);
    pushMouse(SDL_MOUSEBUTTONUP, 150, c.y);
    play(50);
    if (c.level == 0) {
      EXPECT_TRUE(g().menu.open && g().menu.packPageShown);
      EXPECT_EQ(g().menu.practicePack, 0);
      EXPECT_EQ(g().menu.cursor, 1);
      continue;
    }
    EXPECT_FALSE(g().menu.open);
    EXPECT_EQ(g().levelNumber, c.level);
    EXPECT_EQ(g().menu.practiceRun != 0, c.practice);
  }

  // Moving over a row highlights it; between rows and off the list the highlight stays.
  startGameAgain();
  choosePack();
  const std::pair<int, int32_t> moves[] = {{rowOf(2), 2}, {53 + 14 * 2, 2}, {rowOf(3), 3}, {rowOf(4), 3}, {rowOf(0), 0}};
  for (const auto& [y, highlighted] : moves) {
    pushMouse(SDL_MOUSEMOTION, 150, y);
    play(50);
    EXPECT_EQ(g().menu.cursor, highlighted) << "pointer at row " << y;
  }
}

// The practice page of a twenty-level pack played to its end is longer than its panel: the cursor
// goes past the bottom with the keys and back, the wheel moves the list, and a click on a
// scrolled row starts that row's level, whichever row is highlighted.
TEST_F(PackProgressLoopTest, ALongPracticePageScrollsAndAClickStartsTheScrolledRow) {
  writeLevels(20);
  writeFile(kProgressFile, "trial 20\n");
  startGameAgain();
  choosePack();
  Menu& menu = g().menu;
  ASSERT_EQ(menu.practicePack, 0);
  ASSERT_EQ(menu.lastItem(), 20);
  for (int i = 0; i < 20; ++i) press(SDLK_DOWN);
  EXPECT_EQ(menu.cursor, 20);
  EXPECT_EQ(menu.packWindow().itemInSlot(kListSlots - 1), 20);  // the last row, under the mark above
  EXPECT_EQ(menu.packWindow().itemInSlot(0), kSlotMoreAbove);
  for (int i = 0; i < 20; ++i) press(SDLK_UP);
  EXPECT_EQ(menu.cursor, 0);
  EXPECT_EQ(menu.packListTop, 0);

  for (int notch = 0; notch < 5; ++notch) turnWheel(SDL_BUTTON_WHEELDOWN, 20);
  ASSERT_EQ(menu.packListTop, 6);
  ASSERT_EQ(menu.cursor, 6);
  // The row in the panel's fifth slot, below the mark: practice level 9.
  clickAt(46 + 14 * 4);
  EXPECT_FALSE(menu.open);
  EXPECT_EQ(g().levelNumber, 9);
  EXPECT_TRUE(menu.practiceRun);
}
#endif

// SPDX-License-Identifier: MIT
// Input: the key map, the menu's pointer zones and corner button, the quit rule, buttons and
// held directions, the touch panel's calibration and rows, and tap-to-walk's fallback step.
#include <cstring>
#include <string>

#include "core/game.h"
#include "frontend/level_packs.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "shell/touch.h"
#include "support/field.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {
class InputTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    loopState() = LoopState();
    touchSample = TouchSample();
    touchDevicePath = "touch.dev";
    lastPathTime = 0;
    writeFile("levelpacks.txt", "forest caves mines hills marsh");
    readPackList(g().menu);
  }
  void TearDown() override {
    touchDevicePath = kTouchDevice;
    loopState() = LoopState();
    GameTest::TearDown();
  }
  Menu& menu() { return g().menu; }

  // Replaces the stand-in device's content with one record.
  void touch(uint16_t pressure, uint16_t y) {
    unsigned char record[16] = {};
    record[0] = pressure & 0xff;
    record[1] = pressure >> 8;
    record[2] = 0x34;  // x reading, unused
    record[4] = y & 0xff;
    record[5] = y >> 8;
    writeFile("touch.dev", std::string(reinterpret_cast<char*>(record), sizeof record));
  }
  static SDL_MouseButtonEvent mouseButton(Uint8 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_MouseButtonEvent e = {};
    e.type = type;
    e.button = which;
    e.x = static_cast<Uint16>(x);
    e.y = static_cast<Uint16>(y);
    return e;
  }
  void release(int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    handleMouseButtonUp(mouseButton(SDL_MOUSEBUTTONUP, x, y, which));
  }
  // A press and its release; the press also marks whether it began on the score screen.
  void click(int x, int y) {
    handleMouseButtonDown(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    release(x, y);
  }
  void hover(int x, int y) {
    SDL_MouseMotionEvent e = {};
    e.type = SDL_MOUSEMOTION;
    e.x = static_cast<Uint16>(x);
    e.y = static_cast<Uint16>(y);
    handleMouseMotion(e);
  }
};
}  // namespace

TEST(KeyMap, KeysStandForTheConsoleButtons) {
  const struct {
    SDLKey key;
    int button;
  } cases[] = {
      {SDLK_UP, 0},    {SDLK_w, 0},     {SDLK_DOWN, 4},  {SDLK_s, 4},      {SDLK_LEFT, 2}, {SDLK_a, 2},
      {SDLK_RIGHT, 6}, {SDLK_d, 6},     {SDLK_ESCAPE, 14}, {SDLK_x, 14},   {SDLK_RETURN, 13},
      {SDLK_SPACE, 13}, {SDLK_b, 13},   {SDLK_q, -1},    {SDLK_KP8, -1},   {SDLK_LSHIFT, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(buttonForKey(c.key), c.button) << SDL_GetKeyName(c.key);
}

TEST_F(InputTest, PointerZonesOfEachPage) {
#if MORVANE_HANDHELD
  constexpr int32_t kPitch = 15;
#else
  constexpr int32_t kPitch = 14;
#endif
  struct Case {
    bool settings, packs;
    int32_t y, entry;
  };
  const Case cases[] = {
      // main page: both edges of every zone and the gaps between them
      {false, false, 90, -1}, {false, false, 91, 0},  {false, false, 101, 0}, {false, false, 102, -1},
      {false, false, 105, 1}, {false, false, 115, 1}, {false, false, 118, -1}, {false, false, 119, 2},
      {false, false, 129, 2}, {false, false, 133, 3}, {false, false, 143, 3}, {false, false, 147, 4},
      {false, false, 157, 4}, {false, false, 158, -1}, {false, false, 175, -1}, {false, false, 176, 5},
      {false, false, 184, 5}, {false, false, 185, -1},
      // settings page
      {true, false, 106, -1}, {true, false, 107, 0}, {true, false, 117, 0}, {true, false, 118, -1},
      {true, false, 121, 1},  {true, false, 131, 1}, {true, false, 135, 2}, {true, false, 146, 2},
      {true, false, 147, -1}, {true, false, 150, 3}, {true, false, 160, 3}, {true, false, 161, -1},
      // pack page: six items, 15 rows apart on the consoles and 14, as drawn, on desktops; the
      // pack flag wins over the settings flag
      {false, true, 40, -1}, {false, true, 41, 0}, {false, true, 51, 0}, {false, true, 52, -1},
      {false, true, 41 + kPitch, 1},  {true, true, 51 + kPitch, 1},  {false, true, 41 + 5 * kPitch, 5},
      {false, true, 51 + 5 * kPitch, 5}, {false, true, 52 + 5 * kPitch, -1}, {false, true, 41 + 6 * kPitch, -1},
  };
  for (const Case& c : cases) {
    menu().settingsShown = c.settings;
    menu().packPageShown = c.packs;
    EXPECT_EQ(menuZoneAt(c.y), c.entry) << "settings " << c.settings << " packs " << c.packs << " y " << c.y;
  }
  menu().packItemCount = 0;  // no list: no zone is live
  EXPECT_EQ(menuZoneAt(41), -1);
}

TEST_F(InputTest, CornerButtonEdges) {
  for (auto corner : {std::make_pair(265, 223), std::make_pair(312, 236)}) {
    release(corner.first, corner.second);
    EXPECT_FALSE(menu().open) << corner.first << "," << corner.second;
    release(corner.first, corner.second);
    EXPECT_TRUE(menu().open);
  }
  // Just outside the button a release activates the highlighted entry instead.
  for (auto outside : {std::make_pair(264, 230), std::make_pair(300, 237)}) {
    menu().settingsShown = 0;
    menu().cursor = 1;
    release(outside.first, outside.second);
    EXPECT_TRUE(menu().open);
    EXPECT_TRUE(menu().settingsShown) << outside.first << "," << outside.second;
  }
  menu().settingsShown = 0;
  release(300, 230, SDL_BUTTON_RIGHT);
  EXPECT_TRUE(menu().open);
  g().highScores.shown = 1;  // the score screen keeps the menu up
  release(300, 230);
  EXPECT_TRUE(menu().open);
}

TEST_F(InputTest, QuitOnlyFromTheMainPage) {
  writeFile("maps/hills1.mrl", "");  // an empty first level, so the pack does not end at once
  menu().cursor = 4;
  handleButtonDown(ButtonB);
  EXPECT_TRUE(loopState().quitRequested);

  loopState().quitRequested = false;
  menu().packPageShown = 1;
  handleButtonDown(ButtonB);  // item 4 of the pack page is the fourth pack
  EXPECT_FALSE(loopState().quitRequested);
  EXPECT_EQ(g().packName, "hills");
  EXPECT_FALSE(menu().open);

  menu().open = 1;
  menu().cursor = 4;
  release(150, 150);
  EXPECT_TRUE(loopState().quitRequested);
}

TEST_F(InputTest, ButtonsDriveTheMenuOrTheHeldDirections) {
  handleButtonDown(ButtonDown);
  handleButtonDown(ButtonDown);
  handleButtonDown(ButtonUp);
  EXPECT_EQ(menu().cursor, 1);
  EXPECT_EQ(loopState().directionHeld[Down], 0);  // the open menu takes the direction buttons

  menu().settingsShown = 1;
  handleButtonDown(ButtonX);
  EXPECT_FALSE(menu().open);
  EXPECT_FALSE(menu().settingsShown);
  const int buttons[] = {ButtonUp, ButtonDown, ButtonLeft, ButtonRight};
  const int flags[] = {Up, Down, Left, Right};
  for (int i = 0; i < 4; ++i) {
    handleButtonDown(buttons[i]);
    EXPECT_EQ(loopState().directionHeld[flags[i]], 1);
  }
  EXPECT_EQ(menu().cursor, 1);

  handleButtonDown(ButtonX);  // opening the menu leaves held directions alone ...
  EXPECT_TRUE(menu().open);
  EXPECT_EQ(loopState().directionHeld[Right], 1);
  handleButtonUp(ButtonRight);  // ... and a release clears them whatever the menu shows
  EXPECT_EQ(loopState().directionHeld[Right], 0);
  EXPECT_EQ(loopState().directionHeld[Up], 1);

  g().highScores.shown = 1;
  handleButtonDown(ButtonX);
  EXPECT_TRUE(menu().open);
}

TEST_F(InputTest, HoverFollowsTheZonesOnlyWhileTheMenuIsUncovered) {
  hover(10, 135);
  EXPECT_EQ(menu().cursor, 3);
  hover(10, 170);  // between zones
  EXPECT_EQ(menu().cursor, 3);
  g().highScores.shown = 1;
  hover(10, 95);
  EXPECT_EQ(menu().cursor, 3);
  g().highScores.shown = 0;
  menu().creditsShown = 1;
  hover(10, 95);
  EXPECT_EQ(menu().cursor, 3);
  menu().creditsShown = 0;
  menu().open = 0;
  hover(10, 95);
  EXPECT_EQ(menu().cursor, 3);
}

TEST_F(InputTest, TouchCalibratesOnTheFirstIdleRecordAndFindsTheRow) {
  touch(0, 0);
  EXPECT_FALSE(handleTouchSample());
  EXPECT_EQ(loopState().touchOffset, -3);
  EXPECT_FALSE(loopState().calibrationPending);
  touch(0, 3950);  // later idle records do not calibrate again
  EXPECT_FALSE(handleTouchSample());
  EXPECT_EQ(loopState().touchOffset, -3);

  // y 2075 is row 240 - 120 + 3 = 123: settings entry 1, where a touch only moves the cursor.
  menu().settingsShown = 1;
  touch(1, 2075);
  EXPECT_TRUE(handleTouchSample());
  EXPECT_EQ(menu().cursor, 1);
  EXPECT_FALSE(menu().colourBlind);

  // On the main page the same row is entry 2, and the touch also activates it.
  menu().settingsShown = 0;
  EXPECT_TRUE(handleTouchSample());
  EXPECT_EQ(menu().cursor, 2);
  EXPECT_TRUE(g().highScores.shown);
}

TEST_F(InputTest, TouchOnTheMainPageActivatesEvenOutsideTheZones) {
  touch(0, 0);
  handleTouchSample();
  menu().cursor = 1;
  touch(500, 200);  // row 243, below every zone
  EXPECT_TRUE(handleTouchSample());
  EXPECT_TRUE(menu().settingsShown);
  EXPECT_EQ(menu().cursor, 0);
}

TEST_F(InputTest, TouchInTheQuitZoneQuits) {
  touch(0, 0);
  handleTouchSample();
  touch(1, 1620);  // row 240 - 90 + 3 = 153
  EXPECT_TRUE(handleTouchSample());
  EXPECT_EQ(menu().cursor, 4);
  EXPECT_TRUE(loopState().quitRequested);
}

TEST_F(InputTest, TouchLeavesTheDrainAloneWhenItCannotActOnTheMenu) {
  touch(1, 2075);
  menu().open = 0;
  EXPECT_FALSE(handleTouchSample());
  EXPECT_EQ(touchSample.pressure, 1);

  touchDevicePath = "no-such-device";
  menu().open = 1;
  touchSample = TouchSample();
  EXPECT_FALSE(handleTouchSample());
  EXPECT_EQ(touchSample.pressure, 0);

  writeFile("short.dev", std::string("\x01\x00\x10\x00", 4));  // not a whole record
  touchDevicePath = "short.dev";
  EXPECT_FALSE(handleTouchSample());
  EXPECT_EQ(touchSample.pressure, 0);
  EXPECT_EQ(menu().cursor, 0);
}

TEST_F(InputTest, AStylusHeldWhenTheGameEndedDoesNotHideTheScores) {
  touch(0, 0);
  handleTouchSample();
  menu().open = 0;
  touch(1, 2075);  // held on the field: row 123, the "High Scores" row
  EXPECT_FALSE(handleTouchSample());
  menu().showGameEnd();
  EXPECT_TRUE(handleTouchSample());  // still held: the menu takes it, but it does nothing
  EXPECT_TRUE(g().highScores.shown);
  touch(0, 2075);
  EXPECT_FALSE(handleTouchSample());
  touch(1, 2075);  // a new touch on the scores
  EXPECT_TRUE(handleTouchSample());
  EXPECT_FALSE(g().highScores.shown);
}

TEST_F(InputTest, TouchCannotPointUnderTheScoreScreen) {
  touch(0, 0);
  handleTouchSample();
  menu().cursor = 2;
  g().highScores.shown = 1;
  touch(1, 1620);  // the quit zone, hidden under the scores
  EXPECT_TRUE(handleTouchSample());
  EXPECT_FALSE(loopState().quitRequested);
  EXPECT_EQ(menu().cursor, 2);
  EXPECT_FALSE(g().highScores.shown);  // the touch was the way out: "High Scores" again
}

// The stylus on a pack list longer than its panel: a touch on a row highlights the row shown there,
// and a touch on a mark turns the list by a page, once however long the stylus stays down.
TEST_F(InputTest, TheStylusPicksScrolledRowsAndTurnsAPageAtAMark) {
#if MORVANE_HANDHELD
  constexpr int32_t kPitch = 15;
#else
  constexpr int32_t kPitch = 14;
#endif
  std::string names;
  for (int i = 1; i <= kPackSlots; ++i) names += "p" + std::to_string(i) + " ";
  writeFile("levelpacks.txt", names);
  readPackList(menu());
  menu().packPageShown = 1;
  touch(0, 0);  // calibrated: offset -3
  handleTouchSample();
  // The panel slot's row, from the touch arithmetic: row = 243 - (240 y - 48000) / 3750.
  auto touchSlot = [&](uint16_t pressure, int32_t slot) {
    const int32_t row = 46 + kPitch * slot;
    touch(pressure, static_cast<uint16_t>((3750 * (243 - row) + 48000 + 239) / 240));
    return handleTouchSample();
  };
  EXPECT_TRUE(touchSlot(1, kListSlots - 1));  // the mark below
  EXPECT_EQ(menu().packListTop, kListPage);
  EXPECT_EQ(menu().cursor, kListPage);  // carried onto the panel's first row
  EXPECT_TRUE(touchSlot(1, kListSlots - 1));  // still held
  EXPECT_EQ(menu().packListTop, kListPage);
  touchSlot(0, kListSlots - 1);
  touchSlot(1, 5);  // below the mark above: the fifth row shown
  EXPECT_EQ(menu().cursor, kListPage + 4);
  EXPECT_TRUE(menu().packPageShown);  // a touch on the pack page only highlights
  touchSlot(0, 5);
  touchSlot(1, 0);  // the mark above
  EXPECT_EQ(menu().packListTop, 0);
  EXPECT_EQ(menu().cursor, 0);  // the first row now lies under the stylus
}

namespace {
// Tap-to-walk with no route found: the single step toward the pointed cell.
class TapToWalkTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    menu().open = 0;
    g().levelStarted = 1;
    placePlayer();
    player().facing = Up;
  }
  // Player 0 idle at (5, 5) on an otherwise empty field.
  void placePlayer() {
    clearField();
    putPiece(player(), 5, 5);
    player().moving = 0;
  }
  void pointAtCell(int x, int y) {
    loopState().pointerX = 8 + 18 * x + 5;
    loopState().pointerY = 22 + 18 * y + 5;
  }
  EntPlayer& player() { return g().player(0); }
};
}  // namespace

TEST_F(TapToWalkTest, StepsAlongTheLongerAxisVerticalOnATie) {
  struct Case {
    int x, y, facing;
  } cases[] = {{8, 4, Right}, {2, 6, Left}, {6, 9, Down}, {4, 4, Up}, {6, 6, Down}, {5, 0, Up}};
  for (const Case& c : cases) {
    placePlayer();
    player().facing = -1;
    pointAtCell(c.x, c.y);
    tapToWalk();
    EXPECT_EQ(player().facing, c.facing) << c.x << "," << c.y;
  }
}

TEST_F(TapToWalkTest, DoesNothingOnItsOwnCellOutsideTheFieldOrBeforeAnActivePiece) {
  pointAtCell(5, 5);
  tapToWalk();
  EXPECT_EQ(player().facing, Up);
  loopState().pointerX = 2;
  loopState().pointerY = 100;
  tapToWalk();
  EXPECT_EQ(player().facing, Up);

  BaseEntity blocker;
  blocker.active = 1;
  g().cellAt(6, 5).occupant = &blocker;
  pointAtCell(8, 4);
  tapToWalk();
  EXPECT_EQ(player().facing, Up);
  blocker.active = 0;  // an inactive piece does not stand in the way
  tapToWalk();
  EXPECT_EQ(player().facing, Right);
  g().cellAt(6, 5).occupant = nullptr;
}

// A piece in the pointed cell itself does not stop the walk: the player goes up to it and bumps
// it, whether a route was found or the single step was taken.
TEST_F(TapToWalkTest, APieceInTheTargetCellIsBumped) {
  struct Recorder : BaseEntity {
    void interact(int32_t, BaseEntity*) override { ++bumps; }
    int bumps = 0;
  } piece;
  piece.active = 1;
  g().cellAt(6, 5).occupant = &piece;
  pointAtCell(6, 5);
  tapToWalk();
  player().update();  // walks a route, if one was handed over
  EXPECT_EQ(piece.bumps, 1);
  EXPECT_EQ(player().facing, Right);
  EXPECT_EQ(player().position(), GridPos(5, 5));
  g().cellAt(6, 5).occupant = nullptr;
}

TEST_F(TapToWalkTest, WaitsTenMillisecondsAfterAPathEvenAcrossTheCounterHalfwayAndWrap) {
  struct Case {
    uint32_t lastPath, now;
    bool steps;
  };
  const Case cases[] = {
      {1000, 1009, false},             {1000, 1010, true},
      {0x7FFFFFF0u, 0x7FFFFFF9u, false}, {0x7FFFFFFBu, 0x80000004u, false},
      {0x7FFFFFF0u, 0x80000010u, true},  {0xFFFFFFFEu, 7, false},
      {0xFFFFFFFEu, 8, true},
  };
  pointAtCell(8, 5);
  for (const Case& c : cases) {
    placePlayer();
    player().facing = Up;
    lastPathTime = static_cast<int32_t>(c.lastPath);
    setFakeClock(c.now);
    tapToWalk();
    EXPECT_EQ(player().facing, c.steps ? Right : Up) << std::hex << c.lastPath << " " << c.now;
  }
}

namespace {
// A few passes of the real loop with a queue of key presses and the touch stand-in; the fake
// clock stands still so that no tick or frame runs.
class DrainTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    lastTickTime = ticksNow();
    lastRenderTime = ticksNow();
    loopState().calibrationPending = false;
    menu().packPageShown = 1;
  }
  void TearDown() override {
    SDL_Quit();
    InputTest::TearDown();
  }
  void pushKey(SDLKey key) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
  }
};
}  // namespace

TEST_F(DrainTest, ATouchOnTheOpenMenuEndsTheDrainAndKeepsTheRestQueued) {
  touch(1, 3013);  // row 60: pack item 1
  pushKey(SDLK_DOWN);
  pushKey(SDLK_DOWN);
  loopPass();
  EXPECT_EQ(menu().cursor, 1);  // the touch, and neither key
  touch(0, 3013);
  loopPass();
  EXPECT_EQ(menu().cursor, 2);  // the first key was dropped with the touch, the second one ran
  SDL_Event e;
  EXPECT_EQ(SDL_PollEvent(&e), 0);
}

// However the menu was left (a page open, the menu closed by the corner button), the end of a game
// brings up a score screen that the player can hide again by button or by pointer, and the menu
// then closes as usual.
TEST_F(InputTest, EveryGameEndLeavesAMenuThatHidesTheScoresAndCloses) {
  struct Case {
    const char* left;
    uint8_t packPage, settings, credits;
  } cases[] = {{"main page", 0, 0, 0}, {"pack page", 1, 0, 0}, {"settings page", 0, 1, 0}, {"credits", 0, 0, 1}};
  for (bool byPointer : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.left) + (byPointer ? ", by pointer" : ", by button"));
      menu().packPageShown = c.packPage;
      menu().settingsShown = c.settings;
      menu().creditsShown = c.credits;
      menu().creditsPage = c.credits ? 2 : 0;
      menu().cursor = 3;
      menu().open = 0;
      g().packName = "";

      menu().showGameEnd();
      EXPECT_TRUE(menu().open);
      EXPECT_TRUE(g().highScores.shown);
      EXPECT_EQ(menu().cursor, 2);

      if (byPointer) {
        click(150, 124);  // the "High Scores" row
      } else {
        handleButtonDown(ButtonB);
      }
      EXPECT_FALSE(g().highScores.shown);
      EXPECT_EQ(g().packName, "") << "no pack may start under the scores";
      EXPECT_FALSE(menu().packPageShown || menu().settingsShown || menu().creditsShown);
      if (byPointer) {
        release(300, 230);  // the corner button
      } else {
        handleButtonDown(ButtonX);
      }
      EXPECT_FALSE(menu().open);
    }
  }
}

// Pages that say how to leave them: on desktops Right and Left turn the credits (past either end
// back to the menu) and Escape hides the score screen as "High Scores" does; the consoles keep
// the arrows for the cursor and X does nothing under the scores.
TEST_F(InputTest, CreditsTurnWithRightAndLeftAndEscapeLeavesTheScores) {
  menu().cursor = 3;
  handleButtonDown(ButtonB);  // "Credits": page 1
  ASSERT_TRUE(menu().creditsShown);
  const struct {
    int button;
    bool shown;
    int32_t page;
  } steps[] = {{ButtonRight, true, 1}, {ButtonRight, true, 2}, {ButtonLeft, true, 1}, {ButtonLeft, true, 0},
               {ButtonLeft, false, 0}};
  for (const auto& step : steps) {
    handleButtonDown(step.button);
#if MORVANE_HANDHELD
    EXPECT_TRUE(menu().creditsShown);
    EXPECT_EQ(menu().creditsPage, 0);
#else
    EXPECT_EQ(menu().creditsShown != 0, step.shown);
    EXPECT_EQ(menu().creditsPage, step.page);
#endif
  }
  EXPECT_TRUE(menu().open);

  menu().creditsShown = 0;
  g().highScores.offerScore(500, 3, 10);
  menu().showGameEnd();
  handleButtonDown(ButtonX);
  EXPECT_TRUE(menu().open);
  EXPECT_EQ(menu().cursor, 2);
#if MORVANE_HANDHELD
  EXPECT_TRUE(g().highScores.shown);
#else
  EXPECT_FALSE(g().highScores.shown);
  EXPECT_EQ(g().highScores.highlightScore, 0);
#endif
}

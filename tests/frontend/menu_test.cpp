// SPDX-License-Identifier: MIT
// The menu: cursor limits on each page, what the items do, the credits pages in turn, the
// System setting's periods and the restart penalty shown on the main page.
#include <cstring>
#include <vector>

#include "core/game.h"
#include "levels/map.h"
#include "media/pixels.h"
#include "shell/loop.h"
#include "support/test_support.h"

namespace {
class MenuTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    applySystemPeriods(false);
  }
  void TearDown() override {
    applySystemPeriods(false);
    GameTest::TearDown();
  }
  Menu& menu() { return g().menu; }
  void press(int32_t direction, int times) {
    for (int i = 0; i < times; ++i) menu().moveCursor(direction);
  }
  // The pixels of the restart item's row, drawn on a black back buffer.
  std::vector<Uint32> itemRow() {
    SDL_FillRect(g().backBuffer, nullptr, 0);
    menu().drawMenu();
    std::vector<Uint32> row;
    for (int y = 170; y < 184; ++y)
      for (int x = 90; x < 250; ++x) row.push_back(getPixel(g().backBuffer, x, y));
    return row;
  }
};
}  // namespace

TEST_F(MenuTest, StartsOpenOnTheMainPageWithDefaultSettings) {
  EXPECT_TRUE(menu().open);
  EXPECT_EQ(menu().cursor, 0);
  EXPECT_FALSE(menu().settingsShown || menu().packPageShown || menu().creditsShown);
  EXPECT_TRUE(menu().soundOn);
  EXPECT_FALSE(menu().colourBlind);
  EXPECT_FALSE(menu().wizSystem);
}

TEST_F(MenuTest, CursorStopsAtTheLastItemOfEachPage) {
  struct Case {
    const char* page;
    int32_t levelSource;
    bool settings;
    bool packs;
    int32_t packItems;
    int32_t last;
  };
  const Case cases[] = {
      {"main, random run", 0, false, false, 3, 4},
      {"main, map run", 1, false, false, 3, 5},
      {"settings", 1, true, false, 3, 3},
      {"packs", 0, false, true, 3, 2},
      {"packs, no list", 0, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    g().levelSource = c.levelSource;
    menu().settingsShown = c.settings;
    menu().packPageShown = c.packs;
    menu().packItemCount = c.packItems;
    menu().cursor = 0;
    press(1, 8);
    EXPECT_EQ(menu().cursor, c.last);
    press(0, 8);
    EXPECT_EQ(menu().cursor, 0);
  }
}

TEST_F(MenuTest, CursorIsFrozenUnderScoresAndCredits) {
  menu().cursor = 2;
  g().highScores.shown = 1;
  press(1, 1);
  press(0, 1);
  EXPECT_EQ(menu().cursor, 2);
  g().highScores.shown = 0;
  menu().creditsShown = 1;
  press(1, 1);
  EXPECT_EQ(menu().cursor, 2);
  menu().moveCursor(7);
  EXPECT_EQ(menu().cursor, 2);
}

TEST_F(MenuTest, MainItemsOpenPagesAndToggleScores) {
  menu().activate();  // "New Game"
  EXPECT_TRUE(menu().packPageShown);
  EXPECT_EQ(menu().cursor, 0);

  menu().packPageShown = 0;
  menu().cursor = 1;  // "Settings"
  menu().activate();
  EXPECT_TRUE(menu().settingsShown);
  EXPECT_EQ(menu().cursor, 0);

  menu().cursor = 3;  // "Back"
  menu().activate();
  EXPECT_FALSE(menu().settingsShown);
  EXPECT_EQ(menu().cursor, 1);

  menu().cursor = 2;  // "High Scores"
  menu().activate();
  EXPECT_TRUE(g().highScores.shown);
  menu().activate();
  EXPECT_FALSE(g().highScores.shown);

  menu().cursor = 4;  // "Quit Game" only asks the loop; the menu itself does nothing
  menu().activate();
  EXPECT_TRUE(menu().open);
  EXPECT_FALSE(menu().settingsShown || menu().packPageShown || menu().creditsShown);
}

TEST_F(MenuTest, CreditsShowFourPagesThenTheMenu) {
  menu().cursor = 3;
  const int expectedPage[] = {0, 1, 2, 3, 0};
  const bool expectedShown[] = {true, true, true, true, false};
  for (int i = 0; i < 5; ++i) {
    menu().activate();
    EXPECT_EQ(menu().creditsShown != 0, expectedShown[i]) << "activation " << i + 1;
    EXPECT_EQ(menu().creditsPage, expectedPage[i]) << "activation " << i + 1;
    EXPECT_EQ(menu().cursor, 3);
  }
}

TEST_F(MenuTest, SettingsToggleAndSystemSwitchesThePeriods) {
  menu().settingsShown = 1;
  menu().cursor = 0;
  menu().activate();
  EXPECT_FALSE(menu().soundOn);
  menu().cursor = 1;
  menu().activate();
  EXPECT_TRUE(menu().colourBlind);

  menu().cursor = 2;
  menu().activate();
  EXPECT_TRUE(menu().wizSystem);
  EXPECT_EQ(tickPeriod, 10u);
  EXPECT_EQ(renderPeriod, 33u);
  menu().activate();
  EXPECT_FALSE(menu().wizSystem);
  EXPECT_EQ(tickPeriod, 33u);
  EXPECT_EQ(renderPeriod, 40u);
  EXPECT_TRUE(menu().settingsShown);
}

TEST_F(MenuTest, RestartPenaltyTakesBackTheLevelAndASixth) {
  struct Case {
    int32_t score, levelStart, penalty;
    const char* text;
  };
  const Case cases[] = {
      {600, 500, 200, "Restart Level -200"},
      {12, 100, 86, "Restart Level -86"},
      {1200, 1000, 400, "Restart Level -400"},
      {100, 700, 584, "Restart Level -584"},
      {-7, 0, 8, "Restart Level -8"},  // -7 / 6 truncates to -1
  };
  for (const Case& c : cases) {
    g().player(0).score = c.score;
    g().levelStartScore = c.levelStart;
    EXPECT_EQ(restartPenalty(), c.penalty) << c.score << " " << c.levelStart;
    char text[40];
    restartItemText(text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  char tiny[8];
  restartItemText(tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "Restart");
}

TEST_F(MenuTest, RestartItemIsDrawnOnlyInALiveMapRun) {
  // Compare the row of item 5 against a frame drawn without it.
  writeFile("maps/0.mrl", "");  // an empty map of the nameless pack, level 0
  g().player(0).score = 600;
  g().levelStartScore = 500;
  const auto without = itemRow();
  g().levelSource = 1;
  EXPECT_NE(itemRow(), without);
  g().player(0).life = 0;
  EXPECT_EQ(itemRow(), without);
}

TEST_F(MenuTest, AfterAPacksEndThereIsNoLevelToRestart) {
  // The pack's last map was won: the next one does not exist, the run is over.
  g().levelSource = 1;
  g().levelNumber = 1;
  g().player(0).score = 600;
  loadMapLevel();
  ASSERT_TRUE(passRunEndScreen());
  ASSERT_TRUE(g().highScores.shown);
  menu().activate();  // "High Scores": hide the table
  ASSERT_FALSE(g().highScores.shown);
  ASSERT_GT(g().player(0).life, 0);

  const auto shown = itemRow();
  g().levelSource = 0;
  const auto without = itemRow();
  g().levelSource = 1;
  EXPECT_EQ(shown, without) << "restart is offered after the pack's end";
  // The cursor keeps its rules; choosing the hidden item does nothing and keeps the menu up.
  press(1, 5);
  EXPECT_EQ(menu().cursor, 5);
  menu().activate();
  EXPECT_TRUE(menu().open);
  EXPECT_EQ(g().player(0).score, 600);
}

TEST_F(MenuTest, RestartPenaltyStopsAtTheScoresLimit) {
  writeFile("maps/0.mrl", "");
  g().levelSource = 1;
  g().player(0).score = INT32_MIN + 10;
  g().levelStartScore = 0;
  menu().cursor = 5;
  menu().activate();
  EXPECT_EQ(g().player(0).score, INT32_MIN);
}

TEST_F(MenuTest, RestartDoesNothingForADeadPlayer) {
  g().levelSource = 1;
  g().player(0).life = 0;
  g().player(0).score = 600;
  menu().cursor = 5;
  menu().activate();
  EXPECT_TRUE(menu().open);
  EXPECT_EQ(g().player(0).score, 600);
}

TEST_F(MenuTest, RestartChargesThePenaltyAndClosesTheMenu) {
  writeFile("maps/0.mrl", "");  // an empty map of the nameless pack, level 0
  g().levelSource = 1;
  g().player(0).score = 600;
  g().levelStartScore = 500;
  menu().cursor = 5;
  menu().activate();
  EXPECT_EQ(g().player(0).score, 400);
  EXPECT_FALSE(menu().open);
}

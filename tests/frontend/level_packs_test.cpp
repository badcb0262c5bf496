// SPDX-License-Identifier: MIT
// The level-pack list: reading "levelpacks.txt" (layouts, the 32-slot limit, missing and empty
// files, names refused because they would lead out of "maps/" or hold a zero byte) and choosing
// from the page.
#include <string>

#include "core/game.h"
#include "frontend/level_packs.h"
#include "media/pixels.h"
#include "support/test_support.h"

namespace {
class PackListTest : public TempDirTest {
 protected:
  // A menu built over the given list file, or over none when content is null.
  Menu& menuOver(const char* content) {
    if (content) writeFile("levelpacks.txt", content);
    menu_ = Menu();
    return menu_;
  }
  Menu menu_;
};
}  // namespace

TEST_F(PackListTest, WordsInAnyLayoutBecomePacks) {
  for (const char* content : {"forest caves", "forest\ncaves\n", "  forest\t\n\n caves  "}) {
    Menu& m = menuOver(content);
    EXPECT_EQ(m.packItemCount, 3) << content;
    EXPECT_STREQ(m.packNames[0], "forest");
    EXPECT_STREQ(m.packNames[1], "caves");
    EXPECT_EQ(m.packNames[2][0], '\0');
  }
}

TEST_F(PackListTest, OnlyTheFirstThirtyTwoNamesAreOffered) {
  std::string content;
  for (int i = 0; i < 40; ++i) content += "pack" + std::to_string(i) + "\n";
  Menu& m = menuOver(content.c_str());
  EXPECT_EQ(m.packItemCount, 33);
  EXPECT_STREQ(m.packNames[0], "pack0");
  EXPECT_STREQ(m.packNames[31], "pack31");
}

TEST_F(PackListTest, MissingAndEmptyLists) {
  EXPECT_EQ(menuOver(nullptr).packItemCount, 0);
  EXPECT_EQ(menuOver("").packItemCount, 1);
  EXPECT_EQ(menuOver(" \n\t ").packItemCount, 1);
  EXPECT_EQ(menu_.packNames[0][0], '\0');
}

TEST_F(PackListTest, NamesThatWouldLeaveTheMapsFolderOrOverflowAreSkipped) {
  const std::string longest(31, 'a');
  const std::string tooLong(32, 'b');
  // A zero byte would cut the name (or leave an empty slot counted as a pack).
  const std::string zeroBytes("na\0me \0\0 ", 9);
  const std::string content =
      "../up a/b back\\slash .hidden . " + zeroBytes + tooLong + " good " + longest + " tail.x\n";
  writeFile("levelpacks.txt", content);
  Menu& m = menuOver(nullptr);
  EXPECT_EQ(m.packItemCount, 4);
  EXPECT_STREQ(m.packNames[0], "good");
  EXPECT_STREQ(m.packNames[1], longest.c_str());
  EXPECT_STREQ(m.packNames[2], "tail.x");
  EXPECT_EQ(m.packNames[3][0], '\0');
}

namespace {
class PackPageTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    writeFile("levelpacks.txt", "forest caves mines hills marsh");
    readPackList(g().menu);
    g().menu.packPageShown = 1;
  }
};
}  // namespace

TEST_F(PackPageTest, RandomLevelsStartsARandomRunAndClosesTheMenu) {
  g().menu.activate();
  EXPECT_FALSE(g().menu.open);
  EXPECT_FALSE(g().menu.packPageShown);
  EXPECT_EQ(g().menu.cursor, 0);
  EXPECT_EQ(g().levelSource, 0);
  EXPECT_EQ(g().levelNumber, 1);
  EXPECT_EQ(g().player(0).life, 100);
}

TEST_F(PackPageTest, ChoosingAPackKeepsTheCursorAndNamesThePack) {
  writeFile("maps/caves1.mrl", "");  // an empty first level
  g().menu.cursor = 2;
  g().menu.activate();
  EXPECT_EQ(g().packName, "caves");
  EXPECT_EQ(g().levelSource, 1);
  EXPECT_EQ(g().menu.cursor, 2);
  EXPECT_FALSE(g().menu.open);
  EXPECT_FALSE(g().menu.packPageShown);
}

TEST_F(PackPageTest, APackWithoutItsFirstMapLeavesTheScoreScreenReachable) {
  g().menu.cursor = 1;  // "forest": there is no "maps/forest1.mrl"
  g().menu.activate();
  EXPECT_TRUE(passRunEndScreen());
  EXPECT_TRUE(g().highScores.shown);
  EXPECT_TRUE(g().menu.open);  // so "High Scores" can be activated to hide it again
  EXPECT_EQ(g().menu.cursor, 2);
}

TEST_F(PackPageTest, DrawsOneRowPerPackFourteenPixelsApart) {
  g().menu.drawMenu();  // looks the pictures up
  g().menu.packListImage = nullptr;  // leave the text alone on the buffer
  SDL_FillRect(g().backBuffer, nullptr, 0);
  drawPackPage(g().menu);
  auto inkBetween = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 320; ++x)
        if (getPixel(g().backBuffer, x, y) != 0) return true;
    return false;
  };
  EXPECT_FALSE(inkBetween(0, 40));
  for (int row = 0; row < 6; ++row) EXPECT_TRUE(inkBetween(40 + 14 * row, 54 + 14 * row)) << "row " << row;
  EXPECT_FALSE(inkBetween(40 + 14 * 6, 240));
}

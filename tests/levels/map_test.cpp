// SPDX-License-Identifier: MIT
// Map files: scrambling, the working copy left empty, every cell code, values and routes, short
// and over-long texts, the hint and its wrapping, the get-ready start and the pack's end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game.h"
#include "levels/hint.h"
#include "levels/map.h"
#include "levels/map_text.h"
#include "levels/scramble.h"
#include "levels/run.h"
#include "support/field.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {
// Takes the map as plain text and returns the form a pack's file has on disk. scrambleBytes
// changes its argument in place, so it works on a copy and the caller's text stays readable.
std::string scrambled(const std::string& plain) {
  std::string out = plain;
  scrambleBytes(out, MORVANE_MAP_SCRAMBLE_KEY);
  return out;
}

// A map text of 187 codes, all `fill` except those given, then the tail (values go in place).
std::string mapText(const std::string& fill, std::initializer_list<std::pair<int, std::string>> cells,
                    const std::string& tail) {
  // Every index in cells must lie in 0 to kCellCount - 1, since nothing checks it before the
  // write. If an index is given twice, the later token wins.
  std::string cell[kCellCount];
  for (std::string& c : cell) c = fill;
  for (const auto& [index, token] : cells) cell[index] = token;
  std::string text;
  for (int x = 0; x < kGridColumns; ++x) {
    // Cells are written column by column, top to bottom, the same order cellIndex counts in. The
    // space after each token keeps neighbours apart, and a token such as "9 -40" simply puts two
    // words in one cell's place.
    for (int y = 0; y < kGridRows; ++y) text += cell[x * kGridRows + y] + " ";
    text += "\n";
  }
  return text + tail;
}

// With 11 rows, cell (3, 2) is 3 * 11 + 2 = 35. Indices 0 to 10 are therefore the first column,
// which is why small literal indices in the tests below mean rows of column 0.
int cellIndex(int x, int y) { return x * kGridRows + y; }

class MapTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A load that finds this flag set leaves levelStarted and readyStartTicks alone, so it is
    // cleared here to make each test's first load an ordinary one.
    firstSetupFlag = false;
    g().packName = "forest";
    g().levelNumber = 1;
  }
  void writeMap(int level, const std::string& plain) {
    writeFile("maps/forest" + std::to_string(level) + ".mrl", scrambled(plain));
  }
  // Writes the map under the current level number and loads it through the same entry the game
  // record uses. A second call in one test overwrites the first map's file.
  void load(const std::string& plain) {
    writeMap(g().levelNumber, plain);
    loadMapLevel();
  }
  BaseEntity* at(int x, int y) { return g().cellAt(x, y).occupant; }
  // Counts cells, not pieces: a piece left behind in an old cell as well as its new one counts
  // twice, which is how a stale occupant shows up.
  int occupiedCells() { return countCells([](const BaseEntity* o) { return o != nullptr; }); }
  // Looks for the player's address in the cells instead of trusting the player's own coordinates,
  // which may still hold a position from before the load.
  bool playerOnField() {
    for (int x = 0; x < kGridColumns; ++x)
      for (int y = 0; y < kGridRows; ++y)
        if (at(x, y) == &g().player(0)) return true;
    return false;
  }
  // Feeds plain text straight to the parser, with no scrambling and no pieces placed, so codes,
  // flags and cut tokens can be checked directly. The result refers to text_, so the next call
  // overwrites what an earlier reference shows.
  MapText& readText(const std::string& plain) {
    writeFile("plain.txt", plain);
    FILE* f = std::fopen("plain.txt", "rb");
    readMapText(f, text_);
    std::fclose(f);
    return text_;
  }
  MapText text_;
};
}  // namespace

TEST_F(MapTest, ScrambleCopyTwiceGivesTheBytesBackAndKeepsAnEmptyFileEmpty) {
  std::string bytes;
  // All 256 byte values go through, so zero bytes and line ends are shown to survive like the
  // rest.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  writeFile("a", bytes);
  EXPECT_TRUE(scrambleCopy("a", "b", 0x1A5));  // only the low eight bits count
  const std::string once = readFile("b");
  ASSERT_EQ(once.size(), bytes.size());
  // The cast matters where char is signed: bytes above 127 would otherwise compare as negative
  // numbers.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(static_cast<unsigned char>(once[i]), i ^ 0xA5);
  EXPECT_TRUE(scrambleCopy("b", "c", 0xA5));
  EXPECT_EQ(readFile("c"), bytes);
  writeFile("empty", "");
  EXPECT_TRUE(scrambleCopy("empty", "d", 90));
  EXPECT_EQ(readFile("d"), "");
  writeFile("e", "keep");
  // Only the return value is checked for a missing source. blankFile then empties "e" whatever the
  // failed copy left in it.
  EXPECT_FALSE(scrambleCopy("missing", "e", 90));
  blankFile("e");
  EXPECT_EQ(readFile("e"), "");
}

TEST_F(MapTest, AllPushableBoxesAndAHintWithoutPlayer) {
  // Code 0 in every cell is the most boxes a field can hold. The hint is a single word to the
  // parser, so ^ stands for each space.
  load(mapText("0", {}, "Push^the^boxes\n"));
  EXPECT_EQ(g().boxCount, kCellCount);
  EXPECT_EQ(occupiedCells(), kCellCount);
  EXPECT_FALSE(playerOnField());
  for (int i = 0; i < kCellCount; ++i) {
    const EntBox& b = g().boxes[i];
    // The cell and the box must agree on where the box is. As this holds for all the boxes, no two
    // of them claim the same cell.
    ASSERT_EQ(at(b.x, b.y), &b);
    EXPECT_EQ(b.pushable, 1);
  }
  EXPECT_STREQ(g().levelHint, "Push the boxes");
  EXPECT_STREQ(hintLines[0], "Push the boxes");
  EXPECT_STREQ(hintLines[1], "");
  EXPECT_EQ(g().levelSource, 1);
  EXPECT_EQ(readFile("temp.dat"), "");
}

TEST_F(MapTest, EveryCodePlacesItsPiece) {
  struct Case {
    int x, y;
    std::string token;
  };
  const Case cases[] = {{0, 0, "0"},  {0, 1, "1"},  {0, 2, "2 uurr"}, {5, 5, "3"},  {0, 4, "4"},
                        {0, 5, "5"},  {0, 6, "6"},  {0, 7, "7"},      {0, 8, "8"},  {0, 9, "9 -40"},
                        {1, 0, "10"}, {1, 1, "11"}, {1, 2, "12"},     {1, 3, "13"}, {1, 4, "14"},
                        {1, 5, "15"}, {1, 6, "16"}, {1, 7, "-3"}};
  std::string cell[kCellCount];
  // 99 is no piece's code, so cells without a case stay empty and the count below covers the
  // listed tokens alone.
  for (std::string& c : cell) c = "99";
  for (const Case& c : cases) cell[cellIndex(c.x, c.y)] = c.token;
  std::string text;
  for (const std::string& c : cell) text += c + " ";
  // Set beforehand so that the check after the load proves the load stops a player caught in
  // mid-step.
  g().player(0).moving = 1;
  load(text);

  // Of the 18 tokens, 16 place a piece; 16 and -3 lie outside the known codes and leave their
  // cells empty.
  EXPECT_EQ(occupiedCells(), 16);
  const EntBox* pushable = dynamic_cast<EntBox*>(at(0, 0));
  const EntBox* fixed = dynamic_cast<EntBox*>(at(0, 1));
  // dynamic_cast gives null both for an empty cell and for a piece of another type, so this must
  // stop the test before the pointers are used.
  ASSERT_TRUE(pushable && fixed);
  EXPECT_EQ(pushable->pushable, 1);
  EXPECT_EQ(fixed->pushable, 0);
  EXPECT_EQ(at(0, 2), &g().butterflies[0]);
  EXPECT_EQ(g().butterflyCount, 1);
  // The butterfly flies its route whole, from the first letter on.
  EXPECT_STREQ(g().butterflies[0].route, "uurr");
  EXPECT_EQ(at(5, 5), &g().player(0));
  EXPECT_EQ(g().player(0).position(), GridPos(5, 5));
  EXPECT_EQ(g().player(0).moving, 0);
  ASSERT_EQ(at(0, 4), &g().wells[0]);
  EXPECT_EQ(g().wells[0].permanent, 1);
  const int varieties[] = {VarietyB, VarietyR, VarietyP, VarietyS, Numbered};
  for (int i = 0; i < 5; ++i) {
    const EntMushroom* m = dynamic_cast<EntMushroom*>(at(0, 5 + i));
    ASSERT_NE(m, nullptr) << "row " << 5 + i;
    EXPECT_EQ(m->variety, varieties[i]);
  }
  EXPECT_EQ(dynamic_cast<EntMushroom*>(at(0, 9))->value, -40);
  EXPECT_EQ(g().mushroomCount, 5);
  // Kinds for codes 10 to 15 in turn. They follow no simple offset from the code, so the table has
  // to be spelled out.
  const int hatKinds[] = {4, 3, 2, 5, 6, 1};
  for (int i = 0; i < 6; ++i) {
    const EntHat* h = dynamic_cast<EntHat*>(at(1, i));
    ASSERT_NE(h, nullptr) << "code " << 10 + i;
    EXPECT_EQ(h->hatKind, hatKinds[i]);
  }
  EXPECT_EQ(g().hatCount, 6);
  EXPECT_EQ(at(1, 6), nullptr);
  EXPECT_EQ(at(1, 7), nullptr);
}

TEST_F(MapTest, ValueAndRouteTokensFollowTheirCodes) {
  MapText& m = readText(mapText("99", {{cellIndex(0, 0), "9 -40"}, {cellIndex(3, 2), "2 uurr"}}, "Hint"));
  EXPECT_EQ(m.cellsRead, kCellCount);
  EXPECT_EQ(m.value[0], -40);
  EXPECT_STREQ(m.route[cellIndex(3, 2)], "uurr");
  EXPECT_STREQ(m.hint, "Hint");
  EXPECT_EQ(m.wordsAfterHint, 0);
  // The cell right after the route still reads as 99: the route was taken as part of its own cell
  // and did not shift the later ones.
  EXPECT_EQ(m.code[cellIndex(3, 3)], 99);
}

TEST_F(MapTest, ShortAndEmptyFilesLeaveTheRestEmpty) {
  // Three tokens fill the first three rows of column 0; the text ends there and the other cells
  // stay empty.
  load("3 0 6");
  EXPECT_EQ(occupiedCells(), 3);
  EXPECT_EQ(at(0, 0), &g().player(0));
  EXPECT_EQ(g().boxCount, 1);
  EXPECT_EQ(g().mushroomCount, 1);
  EXPECT_STREQ(g().levelHint, "");

  for (const char* text : {"", "  \n\t"}) {
    load(text);
    // Zero also shows that the pieces of the load before are gone from the field.
    EXPECT_EQ(occupiedCells(), 0) << '"' << text << '"';
    EXPECT_EQ(g().levelSource, 1);
    EXPECT_FALSE(g().highScores.shown);  // an empty map is a level, not the pack's end
  }

  // A code 9 needs a value after it. When the text ends first, the cell still counts as read but
  // is flagged, and the next cell holds MapNoCode.
  MapText& cut = readText("9");
  EXPECT_EQ(cut.cellsRead, 1);
  EXPECT_TRUE(cut.tokenFlags[0] & ExtraTokenMissing);
  EXPECT_EQ(cut.code[1], MapNoCode);
}

TEST_F(MapTest, LongTokensKeepTheirFirstCharactersAndTheGridInStep) {
  // Even shortened, the number is far above the 32-bit range, so it clamps to INT32_MAX instead of
  // wrapping round into some valid code.
  const std::string longCode = "6" + std::string(40, '0');     // 41 characters: clamped, then out of range
  const std::string longValue = "-1" + std::string(38, '5');   // cut to 35 characters, clamped
  const std::string longRoute(300, 'u');
  const std::string longHint(300, 'h');
  MapText& m = readText(mapText("1", {{0, longCode}, {1, "9 " + longValue}, {2, "2 " + longRoute}}, longHint + " extra"));
  EXPECT_EQ(m.code[0], INT32_MAX);
  EXPECT_EQ(m.tokenFlags[0], CodeTooLong);
  EXPECT_EQ(m.value[1], INT32_MIN);
  EXPECT_EQ(m.tokenFlags[1], ValueTooLong);
  EXPECT_EQ(std::string(m.route[2]), longRoute.substr(0, 255));
  EXPECT_EQ(m.tokenFlags[2], RouteTooLong);
  EXPECT_EQ(m.code[3], 1);  // the cells after the long tokens are still read in place
  EXPECT_EQ(m.cellsRead, kCellCount);
  EXPECT_EQ(std::string(m.hint), longHint.substr(0, 255));
  EXPECT_TRUE(m.hintTooLong);
  EXPECT_EQ(m.wordsAfterHint, 1);
}

TEST_F(MapTest, NumbersReadAsTheGameReadsThem) {
  struct Case {
    const char* token;
    int32_t value;
  };
  // An optional sign and the leading digits count, and reading stops at the first other character:
  // "6abc" is 6. Without digits the result is 0, and numbers out of range clamp to the nearest
  // limit.
  const Case cases[] = {{"12", 12}, {"-40", -40}, {"+7", 7}, {"6abc", 6}, {"abc", 0},
                        {"-", 0},   {"", 0},      {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}};
  for (const Case& c : cases) EXPECT_EQ(mapNumber(c.token), c.value) << c.token;
}

TEST_F(MapTest, ASecondPlayerCodeMovesThePlayerAndLeavesNoGhost) {
  // There is one player record, and cells are placed in index order: (1, 1) is 12 and (4, 4) is
  // 48, so the later one wins and the earlier cell must be emptied.
  load(mapText("99", {{cellIndex(1, 1), "3"}, {cellIndex(4, 4), "3"}}, ""));
  EXPECT_EQ(at(1, 1), nullptr);
  EXPECT_EQ(at(4, 4), &g().player(0));
  EXPECT_EQ(occupiedCells(), 1);
}

TEST_F(MapTest, HintsWrapIntoAtMostFiveLinesOfThirtyFive) {
  struct Case {
    const char* hint;
    const char* lines[kHintLines];
  };
  const Case cases[] = {
      {"Eat^all^the^red^mushrooms^to^finish^this^level", {"Eat all the red mushrooms to finish", "this level"}},
      // A space-less stretch is broken hard after 35 characters.
      {"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
       {"abcdefghijklmnopqrstuvwxyzABCDEFGHI", "JKLMNOPQRSTUVWXYZ"}},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa^bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
       {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbbbbbbbb"}},
      {"one^two^three^four^five^six^seven^eight^nine^ten^eleven^twelve^thirteen^fourteen^fifteen^sixteen^"
       "seventeen^eighteen^nineteen^twenty^twentyone^twentytwo^twentythree^twentyfour^twentyfive^end",
       {"one two three four five six seven", "eight nine ten eleven twelve", "thirteen fourteen fifteen sixteen",
        "seventeen eighteen nineteen twenty", "twentyone twentytwo twentythree"}},
  };
  for (const Case& c : cases) {
    load(mapText("99", {}, c.hint));
    for (int line = 0; line < kHintLines; ++line) {
      // Lines a case does not list are null pointers, which stand for lines expected to be empty.
      EXPECT_STREQ(hintLines[line], c.lines[line] ? c.lines[line] : "") << c.hint << " line " << line;
      EXPECT_LE(std::string(hintLines[line]).size(), 35u);
    }
  }
}

TEST_F(MapTest, LoadStartsTheGetReadyAndRemembersTheStartScore) {
  // Score and life carry over from level to level, so odd values are set here to show the load
  // keeps them.
  g().player(0).score = 730;
  g().player(0).life = 44;
  g().levelStarted = 1;
  setFakeClock(9000);
  load(mapText("99", {{0, "3"}, {1, "6"}}, ""));
  EXPECT_EQ(g().levelStarted, 0);
  EXPECT_EQ(g().readyStartTicks, 9000);
  EXPECT_EQ(g().levelStartScore, 730);
  EXPECT_EQ(g().player(0).score, 730);
  EXPECT_EQ(g().player(0).life, 44);
  EXPECT_EQ(g().levelNumber, 1);

  // The first set-up after start-up leaves the opening as it is.
  firstSetupFlag = true;
  g().levelStarted = 1;
  setFakeClock(12000);
  load(mapText("99", {{0, "3"}}, ""));
  EXPECT_FALSE(firstSetupFlag);
  EXPECT_EQ(g().levelStarted, 1);
  // The clock stood at 12000 for this load, so 9000 proves the get-ready was not started again.
  EXPECT_EQ(g().readyStartTicks, 9000);
}

TEST_F(MapTest, AWonMapLevelLoadsTheNextOne) {
  writeMap(1, mapText("99", {{0, "3"}, {1, "6"}}, "First"));
  writeMap(2, mapText("99", {{5, "3"}, {6, "6"}}, "Second"));
  loadMapLevel();
  g().levelComplete = 1;
  advanceLevel();
  EXPECT_EQ(g().levelNumber, 2);
  EXPECT_STREQ(g().levelHint, "Second");
  EXPECT_EQ(at(0, 5), &g().player(0));
  EXPECT_EQ(g().levelComplete, 0);
}

// The pack's last level won: the run ends on that level (the one after it does not exist), which
// the table records and the HUD shows.
TEST_F(MapTest, ThePacksEndOffersTheResultAndShowsTheScores) {
  writeMap(1, mapText("99", {{0, "3"}, {1, "6"}, {2, "0"}}, "Last"));
  loadMapLevel();
  // The state is set to the opposite of what the end should leave, so each check below shows a
  // real change.
  g().player(0).score = 640;
  g().player(0).life = 35;
  g().menu.open = 0;
  g().menu.settingsShown = 1;
  g().levelComplete = 1;
  advanceLevel();
  EXPECT_EQ(occupiedCells(), 0);
  EXPECT_STREQ(g().levelHint, "");
  EXPECT_STREQ(hintLines[0], "");
  EXPECT_TRUE(passRunEndScreen());
  EXPECT_TRUE(g().menu.open);
  EXPECT_EQ(g().menu.cursor, 2);
  EXPECT_FALSE(g().menu.settingsShown);
  EXPECT_TRUE(g().highScores.shown);
  EXPECT_EQ(g().highScores.entries[0].score, 640);
  EXPECT_EQ(g().highScores.entries[0].level, 1);
  EXPECT_EQ(g().highScores.entries[0].life, 35);
  EXPECT_EQ(g().levelSource, 1);
  // Level 2 has no file, so the number returns to, or stays at, the last level that exists,
  // matching the one in the table.
  EXPECT_EQ(g().levelNumber, 1);
  EXPECT_EQ(g().player(0).score, 640);
  EXPECT_EQ(readFile("temp.dat"), "");

  // A restart at the end must not offer the same run again.
  g().menu.open = 0;
  restartLevel();
  // The score is unchanged, so no restart penalty was taken, and the still empty second entry
  // shows the run was not recorded twice.
  EXPECT_EQ(g().player(0).score, 640);
  EXPECT_EQ(g().highScores.entries[1].score, 0);
}

TEST_F(MapTest, RestartReloadsTheSameMapAtThePenalty) {
  load(mapText("99", {{0, "3"}, {1, "6"}, {2, "0"}}, ""));
  g().player(0).score = 1200;
  g().levelStartScore = 1000;
  // Index 2 is row 2 of column 0. Taking the box out by hand means only a fresh read of the map
  // can bring it back.
  g().cellAt(0, 2).occupant = nullptr;  // the box was smashed
  g().menu.open = 0;
  restartLevel();
  // The result is below the 1000 the level began with, so the 200 points earned in it are lost and
  // a penalty is taken too. The lower score also becomes the new start score.
  EXPECT_EQ(g().player(0).score, 800);
  EXPECT_EQ(g().levelStartScore, 800);
  EXPECT_NE(at(0, 2), nullptr);
  EXPECT_FALSE(g().menu.open);
}

// A game folder that cannot take "temp.dat" (here a folder stands in its way, which even the
// superuser cannot write over) plays its packs all the same, through a private working copy in
// the system's temporary folder that the load removes again.
TEST_F(MapTest, AFolderThatCannotTakeTheWorkingCopyStillPlaysThePack) {
  // The file has to go first, because a folder of the same name cannot be made while it exists.
  std::filesystem::remove("temp.dat");
  writeFile("temp.dat/blocker", "");
  writeFile("tmp/.keep", "");
  const char* oldTemp = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer getenv returned. Afterwards oldTemp only
  // tells whether the variable was set at all.
  const std::string savedTemp = oldTemp ? oldTemp : "";
  setenv("TMPDIR", (dir_ + "/tmp").c_str(), 1);
  load(mapText("16", {{cellIndex(2, 3), "3"}, {cellIndex(4, 4), "6"}}, "Read^only"));
  // Put back before the checks, so the changed variable does not reach later tests in this
  // process. A variable that was unset is removed, not left as an empty string.
  if (oldTemp) setenv("TMPDIR", savedTemp.c_str(), 1); else unsetenv("TMPDIR");
  EXPECT_EQ(at(2, 3), &g().player(0));
  EXPECT_NE(at(4, 4), nullptr);
  EXPECT_STREQ(g().levelHint, "Read only");
  int left = 0;
  // The .keep file only serves to make the folder exist, so it is left out of the count.
  for (const auto& entry : std::filesystem::directory_iterator("tmp")) left += entry.path().filename() != ".keep";
  EXPECT_EQ(left, 0) << "the private working copy was left behind";
}

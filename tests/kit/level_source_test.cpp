// SPDX-License-Identifier: MIT
// Level pictures: the legend of every map code, the one-line error of each bad picture, what a
// readable but flawed picture leaves to the checker, the picture-or-map-text decision, and the
// round trip picture -> map text -> picture over every shipped level.
#include "level_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_model.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A picture whose first rows are the given ones as written, the other rows empty, then extra lines.
std::string picture(const std::vector<std::string>& rows, const std::string& extra = "") {
  std::string text;
  for (size_t y = 0; y < 11; ++y) text += (y < rows.size() ? rows[y] : std::string(17, '.')) + "\n";
  return text + extra;
}

class LevelSourceTest : public TempDirTest {};

TEST_F(LevelSourceTest, EveryMapCodeHasOneCharacter) {
  const std::string legend = "o#f@wbrpgn432561.";  // codes 0..16; a hat shows its kind's digit
  for (int32_t code = 0; code <= 16; ++code) {
    EXPECT_EQ(pictureCharForCode(code), legend[static_cast<size_t>(code)]) << code;
    EXPECT_EQ(codeForPictureChar(legend[static_cast<size_t>(code)]), code) << code;
  }
  EXPECT_EQ(pictureCharForCode(17), '.');  // the reader leaves the cell empty
  for (char c : std::string("eh x^"))
    EXPECT_EQ(codeForPictureChar(c), -1) << c;
}

TEST_F(LevelSourceTest, EachBadPictureGivesOneLineNamingIt) {
  const std::string top = "@.f.n....r.......";  // player, butterfly (2, 0), numbered (4, 0), red
  const std::string ok = "route 2 0 uurr\nvalue 4 0 -40\n";
  const std::string empty(17, '.');
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {picture({top.substr(1)}, ok), "line 1: 16 characters, a row has 17"},
      {picture({top, "", "..................."}, ok), "line 2: 0 characters, a row has 17"},
      {picture({top}, ok).substr(0, 18 * 8), "line 9: the picture ends after 8 rows; it needs 11"},
      {picture({top, "......x.........."}, ok), "line 2: unknown character 'x' at (6, 1)"},
      {picture({top, "........ ........"}, ok), "line 2: unknown byte 32 at (8, 1)"},
      {picture({top, "...e............."}, ok),
       "line 2: 'e' at (3, 1) is the exit of bonus levels, which no map can place"},
      {picture({top, empty, empty, "...@............."}, ok), "line 4: a second player '@' (the first is on line 1)"},
      {picture({top}, ok + "route 9 0 lr\n"), "line 14: a route for (9, 0), which holds no butterfly 'f'"},
      {picture({top}, ok + "value 2 0 5\n"), "line 14: a value for (2, 0), which holds no numbered mushroom 'n'"},
      {picture({top}, ok + "route 2 0 lr\n"), "line 14: a second route for (2, 0) (the first is on line 12)"},
      {picture({top}, "value 4 0 -40\n"), "line 1: the butterfly at (2, 0) has no route line (route X Y ROUTE)"},
      {picture({top}, "route 2 0 uurr\n"), "line 1: the numbered mushroom at (4, 0) has no value line (value X Y N)"},
      {picture({top}, "route 2 0 uurr\nvalue 4 0 12x\n"),
       "line 13: value '12x' is not a whole number of -2147483648..2147483647"},
      {picture({top}, "route 2 0 uurr\nvalue 4 0 2147483648\n"),
       "line 13: value '2147483648' is not a whole number of -2147483648..2147483647"},
      {picture({top}, "route 17 0 uurr\n"), "line 12: column '17' is not 0..16"},
      {picture({top}, "route 2 -1 uurr\n"), "line 12: row '-1' is not 0..10"},
      {picture({top}, "route 2 0 uu rr\n"), "line 12: a route line is: route X Y ROUTE (the route one word)"},
      {picture({top}, "value 4 0\n"), "line 12: a value line is: value X Y N"},
      {picture({top}, "route 2 0 uu\vrr\n"), "line 12: a route line is: route X Y ROUTE (the route one word)"},
      {picture({top}, ok + "hint\tEat it\n"),
       "line 14: a hint line is: hint TEXT (from the start of the line, one space after hint)"},
      {picture({top}, ok + "hint Eat^it\n"), "line 14: '^' cannot be in a hint (the map text writes a space as ^)"},
      {picture({top}, ok + "hint Eat\tit\n"), "line 14: a tab or other blank in the hint; only spaces can be written"},
      {picture({top}, ok + "hint One\n\nhint Two\n"), "line 16: a second hint line (the first is line 14)"},
      {picture({top}, ok + "note the red one\n"),
       "line 14: unknown line starting 'note' (after the rows: route, value or hint)"},
      {picture({top}, ".......r.........\n" + ok), "line 12: a row after the 11th; the field has 11 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LevelSource level;
    std::string error;
    EXPECT_FALSE(readPicture(c.text, level, error));
    EXPECT_EQ(error, c.error);
  }
}

// What the map text can say but the game would not play well is the checker's to list: the
// picture reads, and its map text is what the checker sees.
TEST_F(LevelSourceTest, AFlawedButReadablePictureReadsWhole) {
  const std::string longHint(300, 'a');
  LevelSource level;
  std::string error;
  const std::string extra = "\n  \nvalue 4 0 +7\r\nroute 2 0 lr\nhint " + longHint;  // blank lines, a CR
  ASSERT_TRUE(readPicture(picture({"..f.n.5.........."}, extra), level, error)) << error;
  EXPECT_EQ(level.code[2 * 11], MapButterfly);
  EXPECT_EQ(level.route[2 * 11], "lr");
  EXPECT_EQ(level.value[4 * 11], 7);
  EXPECT_EQ(level.code[6 * 11], 13);  // a hat of kind 5
  EXPECT_EQ(level.hint, longHint);
  const std::string text = writeMapText(level);
  EXPECT_EQ(text.substr(0, 33), "16 16 16 16 16 16 16 16 16 16 16\n");
  for (const char* column : {"\n2 lr 16 16 ", "\n9 7 16 16 ", "\n13 16 16 "})
    EXPECT_NE(text.find(column), std::string::npos) << column;
  EXPECT_EQ(text.substr(text.size() - 301), longHint + "\n");

  ASSERT_TRUE(readPicture(picture({}), level, error)) << error;  // an empty field, no hint
  EXPECT_EQ(writePicture(level), picture({}));
}

TEST_F(LevelSourceTest, APictureIsToldFromAMapTextByItsFirstLine) {
  struct Case {
    const char* text;
    bool picture;
  };
  const Case cases[] = {
      {".................\nrest", true},
      {".................\r\n", true},
      {"................", true},  // a short row is a picture's error, not a map text's
      {"@", true},
      {"11111111111111111\n", true},  // a row of hats
      {"1111111111111111\n", false},  // one long code
      {"16 16 16\n16", false},
      {"16\n16\n", false},
      {"-5", false},
      {"", false},
      {"\n.................", false},
      {" .................", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPicture(c.text), c.picture) << '"' << c.text << '"';
}

// Every shipped level is a picture that reads, and picture -> map text -> picture gives it back
// byte for byte.
TEST_F(LevelSourceTest, EveryShippedLevelRoundTripsThroughItsMapText) {
  int levels = 0;
  for (const auto& pack : fs::directory_iterator(fs::path(MORVANE_ASSETS) / "levels")) {
    for (const auto& file : fs::directory_iterator(pack.path())) {
      if (file.path().extension() != ".txt") continue;
      SCOPED_TRACE(file.path().string());
      const std::string source = readFile(file.path().string());
      ASSERT_TRUE(isPicture(source));
      LevelSource level, back;
      std::string error;
      ASSERT_TRUE(readPicture(source, level, error)) << error;
      writeFile("level.txt", writeMapText(level));
      ASSERT_TRUE(loadLevelSource("level.txt", back, error)) << error;
      EXPECT_EQ(writePicture(back), source);
      ++levels;
    }
  }
  EXPECT_GE(levels, 22);
}

}  // namespace

namespace {
// A map text: the given tokens for the first cells, empty cells after them, then the tail.
std::string oddMap(const std::string& first, int firstCells, const std::string& tail) {
  std::string text = first;
  for (int i = firstCells; i < kCellCount; ++i) text += " 16";
  return text + "\n" + tail;
}
}  // namespace

// Every level the kit reads from a map text either draws as a picture that reads back as the very
// same level, or is refused before anything is drawn, with one line naming the cell.
TEST_F(LevelSourceTest, EveryDrawnPictureReadsBackAsTheSameLevel) {
  std::string lastButterfly;  // a butterfly at (16, 10), the file ending before its route
  for (int i = 0; i < kCellCount - 1; ++i) lastButterfly += i == 0 ? "3" : i == 1 ? " 6" : " 16";
  lastButterfly += " 2";
  std::string longRoute(255, 'r');
  struct Case {
    const char* what;
    std::string text;
    const char* problem;  // empty: the picture must round-trip
  };
  const Case cases[] = {
      {"plain", oddMap("3 6", 2, ""), ""},
      {"two players", oddMap("3 6 3", 3, ""), "cell (0, 2): a second player; a picture holds one"},
      {"two players, columns apart", oddMap("3 6 16 16 16 16 16 16 16 16 16 3", 12, ""),
       "cell (1, 0): a second player; a picture holds one"},
      {"a butterfly whose route the file lacks", lastButterfly,
       "cell (16, 10): a butterfly without a route; a picture needs one (route X Y ROUTE)"},
      {"a route of odd characters", oddMap("3 6 2 #@!x^", 3, ""), ""},
      {"a route of 255 characters", oddMap("3 6 2 " + longRoute, 3, ""), ""},
      {"a route that is a number", oddMap("3 6 2 9", 3, ""), ""},
      {"extreme values", oddMap("3 6 9 -2147483648 9 2147483647 9 +0", 5, ""), ""},
      {"codes out of range and not numbers", oddMap("3 6 17 -1 x 0x5 15", 7, ""), ""},
      {"a hint of spaces at both ends", oddMap("3 6", 2, "^^Go^^now^^"), ""},
      {"a hint of one space", oddMap("3 6", 2, "^"), ""},
      {"a hint of bytes without glyphs", oddMap("3 6", 2, "caf\xc3\xa9~"), ""},
      {"a hint with a control byte", oddMap("3 6", 2, "a\x01"), "the hint holds byte 1, which a picture's hint line cannot"},
      {"cells missing", "3 6 1 1\n", ""},
      {"no player", oddMap("6", 1, ""), ""},
  };
  for (const Case& c : cases) {
    writeFile("odd.txt", c.text);
    LevelSource level, back;
    std::string error;
    ASSERT_TRUE(loadLevelSource("odd.txt", level, error)) << c.what << ": " << error;
    EXPECT_EQ(pictureProblem(level), c.problem) << c.what;
    if (*c.problem) continue;
    const std::string drawn = writePicture(level);
    ASSERT_TRUE(readPicture(drawn, back, error)) << c.what << ": " << error << "\n" << drawn;
    EXPECT_TRUE(sameLevel(level, back)) << c.what << "\n" << drawn;
  }
}

// SPDX-License-Identifier: MIT
// The kit's map and score commands as a level designer uses them: pack and unpack round trips,
// pictures drawn, packed and checked, the checker's problem lines and statuses, the score table
// as text, the errors of each command, and the shipped levels (clean, packed into the data
// folder unchanged, listed in levelpacks.txt).
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/kit_run.h"
#include "levels/scramble.h"
#include "support/test_support.h"

namespace {
// A map text: the given codes for the first cells, empty cells (16) after them, then the tail.
std::string mapText(const std::string& first, int firstCount, const std::string& tail) {
  std::string text = first;
  for (int i = firstCount; i < 187; ++i) text += " 16";
  return text + "\n" + tail;
}

std::string scoreFile(const std::string& plain) {
  std::string out = plain;
  scrambleBytes(out, MORVANE_SCORE_SCRAMBLE_KEY);
  return out;
}

class KitMapTest : public TempDirTest {};
}  // namespace

TEST_F(KitMapTest, PackAndUnpackRoundTripThroughTheGamesScramble) {
  const std::string text = mapText("3 6", 2, "Hello^there\n");
  writeFile("level.txt", text);
  ASSERT_EQ(kit("map pack level.txt forest1.mrl").status, 0);
  const std::string packed = readFile("forest1.mrl");
  ASSERT_EQ(packed.size(), text.size());
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), ('3' ^ (MORVANE_MAP_SCRAMBLE_KEY & 0xFF)));
  ASSERT_EQ(kit("map unpack forest1.mrl back.txt").status, 0);
  EXPECT_EQ(readFile("back.txt"), text);
  EXPECT_EQ(kit("map check forest1.mrl").output, "forest1.mrl: ok\n");
  EXPECT_EQ(kit("map check level.txt").status, 0);
}

// A map text with every kind of extra: a butterfly's route at (1, 0), a numbered mushroom's value
// at (0, 2), a hat of code 12 (kind 2) at (2, 10) and a hint, the player above a red mushroom;
// drawn, packed and drawn again, and the picture packed, checked and played.
TEST_F(KitMapTest, DrawPrintsAMapTextOrAMapFileAsAPicture) {
  std::string codes = "3 6 9 -40";
  for (int i = 3; i < 11; ++i) codes += " 16";
  codes += " 2 uurr";
  for (int i = 12; i < 33; ++i) codes += i == 32 ? " 12" : " 16";
  writeFile("text.txt", mapText(codes, 33, "Go^now\n"));
  const std::string expected =
      "@f...............\n"
      "r................\n"
      "n................\n"
      ".................\n.................\n.................\n.................\n"
      ".................\n.................\n.................\n"
      "..2..............\n"
      "route 1 0 uurr\n"
      "value 0 2 -40\n"
      "hint Go now\n";
  KitRun fromText = kit("map draw text.txt");
  EXPECT_EQ(fromText.status, 0);
  EXPECT_EQ(fromText.output, expected);
  ASSERT_EQ(kit("map pack text.txt level1.mrl").status, 0);
  EXPECT_EQ(kit("map draw level1.mrl").output, expected);

  // The picture packs to its map text, one column a line, and plays and checks as that text does.
  writeFile("picture.txt", expected);
  ASSERT_EQ(kit("map pack picture.txt again.mrl").status, 0);
  ASSERT_EQ(kit("map unpack again.mrl again.txt").status, 0);
  const std::string again = readFile("again.txt");
  EXPECT_EQ(again.substr(0, 71), "3 6 9 -40 16 16 16 16 16 16 16 16\n2 uurr 16 16 16 16 16 16 16 16 16 16\n") << again;
  EXPECT_NE(again.find("\n16 16 16 16 16 16 16 16 16 16 12\n"), std::string::npos) << again;
  EXPECT_EQ(again.substr(again.size() - 41), "\n16 16 16 16 16 16 16 16 16 16 16\nGo^now\n") << again;
  EXPECT_EQ(kit("map check picture.txt").output, "picture.txt: ok\n");
  KitRun run = kit("run picture.txt --moves D");
  EXPECT_EQ(run.output.rfind("level complete: yes\n", 0), 0u) << run.output;
}

TEST_F(KitMapTest, CheckOfAPictureNamesItsLineOrListsTheMapsProblems) {
  struct Case {
    std::string picture;
    std::string output;
  };
  const std::string empty = ".................\n";
  std::string field;
  for (int i = 0; i < 10; ++i) field += empty;
  const Case cases[] = {
      {"@r..............\n" + field, "p.txt: line 1: 16 characters, a row has 17\n"},
      {"@...............r\n" + field + "hint Hi\nhint again\n", "p.txt: line 13: a second hint line (the first is line 12)\n"},
      {empty + field, "p.txt: no player (code 3)\np.txt: no red mushroom (code 6): the level cannot be won\n"},
      {"@...............r\n" + field + "hint " + std::string(300, 'x') + "\n",
       "p.txt: hint longer than 255 characters\np.txt: hint needs more than five lines of 35 characters\n"},
  };
  for (const Case& c : cases) {
    writeFile("p.txt", c.picture);
    KitRun run = kit("map check p.txt");
    EXPECT_EQ(run.output, c.output) << c.picture;
    EXPECT_EQ(run.status, 1) << c.picture;
  }
  writeFile("p.txt", "@r..............\n" + field);
  KitRun run = kit("run p.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "morvane-kit: p.txt: line 1: 16 characters, a row has 17\n");
}

TEST_F(KitMapTest, CheckListsEveryProblemWithItsCell) {
  struct Case {
    std::string text;
    std::string output;
  };
  const std::string hint36(36, 'a');
  const Case cases[] = {
      {mapText("3 6 17 x", 4, ""),
       "m.txt: cell (0, 2): code 17 is not 0..16; the cell stays empty\n"
       "m.txt: cell (0, 3): code is not a whole number (reads as 0)\n"},
      {mapText("3 6 9 1x 2 uurr", 4, ""), "m.txt: cell (0, 2): value is not a whole number (reads as 1)\n"},
      {mapText("3 6 9 1000001 9 -1000001 9 1000000 9 -1000000", 6, ""),
       "m.txt: cell (0, 2): value 1000001 is outside -1000000..1000000 (the score stops at its limit)\n"
       "m.txt: cell (0, 3): value -1000001 is outside -1000000..1000000 (the score stops at its limit)\n"},
      // Route characters never flown: after a leading X, and after one that halts the route; a
      // halt at the very end, and a plain route, are fine.
      {mapText("3 6 2 Xrrrrllll 2 rrsll 2 uurrs 2 X", 6, ""),
       "m.txt: cell (0, 2): route Xrrrrllll flies free from its leading X; \"rrrrllll\" after it is never flown\n"
       "m.txt: cell (0, 3): route rrsll halts for good at 's' (character 3); \"ll\" after it is never flown\n"},
      {"3 6 9", "m.txt: cell (0, 2): code 9 needs a value after it, but the file ends\n"},
      {"3 6 2", "m.txt: cell (0, 2): code 2 needs a route after it, but the file ends\n"},
      {"3 6 1", "m.txt: cell (0, 3): the file ends here; 184 cells are missing and stay empty\n"},
      {mapText("3 3 6 3", 4, ""),
       "m.txt: cell (0, 1): a second player (code 3); the player stands at the last one\n"
       "m.txt: cell (0, 3): a second player (code 3); the player stands at the last one\n"},
      {mapText("0 1", 2, ""), "m.txt: no player (code 3)\nm.txt: no red mushroom (code 6): the level cannot be won\n"},
      {mapText("3 6", 2, "Push the boxes"), "m.txt: 2 words after the hint are ignored (write the hint's spaces as ^)\n"},
      {mapText("3 6", 2, std::string(256, 'h')),
       "m.txt: hint longer than 255 characters\nm.txt: hint needs more than five lines of 35 characters\n"},
      {mapText("3 6", 2, hint36 + "^" + hint36 + "^" + hint36 + "^" + hint36 + "^" + hint36),
       "m.txt: hint needs more than five lines of 35 characters\n"},
      {mapText("3 6", 2, "Go;^eat^(all)^reds;^50%^is^fine\xc3\xa9!"),
       "m.txt: hint character ';' has no glyph in the font and is not shown\n"
       "m.txt: hint character '(' has no glyph in the font and is not shown\n"
       "m.txt: hint character ')' has no glyph in the font and is not shown\n"
       "m.txt: hint byte 195 has no glyph in the font and is not shown\n"
       "m.txt: hint byte 169 has no glyph in the font and is not shown\n"},
      {mapText("3 6 " + std::string(36, '1'), 3, ""), "m.txt: cell (0, 2): code longer than 35 characters\n"
                                                       "m.txt: cell (0, 2): code 2147483647 is not 0..16; the cell stays empty\n"},
  };
  for (const Case& c : cases) {
    writeFile("m.txt", c.text);
    KitRun run = kit("map check m.txt");
    EXPECT_EQ(run.output, c.output) << c.text.substr(0, 40);
    EXPECT_EQ(run.status, 1) << c.text.substr(0, 40);
  }
}

TEST_F(KitMapTest, CommandErrorsAreOneLineWithAStatus) {
  const char* const kUsage = "usage: morvane-kit map pack IN.txt OUT.mrl | map unpack IN.mrl OUT.txt | map check FILE | "
                             "map draw LEVEL\n";
  writeFile("m.txt", mapText("3 6", 2, ""));
  struct Case {
    const char* args;
    int status;
    const char* output;
  };
  writeFile("bad.txt", "@r.\n");
  writeFile("words.txt", "crate crate\n");
  writeFile("plain.mrl", mapText("3 6", 2, ""));
  writeFile("two.txt", mapText("3 6 3", 3, ""));
  const Case cases[] = {
      {"map", 2, kUsage},
      {"map pack m.txt", 2, kUsage},
      {"map fold m.txt", 1, "morvane-kit: unknown map command \"fold\" (try morvane-kit map --help)\n"},
      {"map pack none.txt out.mrl", 1, "morvane-kit: none.txt: cannot read\n"},
      {"map unpack none.mrl out.txt", 1, "morvane-kit: none.mrl: cannot read\n"},
      {"map pack m.txt m.txt", 1, "morvane-kit: m.txt: the output must not be the input\n"},
      {"map pack m.txt nodir/out.mrl", 1, "morvane-kit: nodir/out.mrl: cannot write\n"},
      {"map check none.mrl", 1, "morvane-kit: none.mrl: cannot read\n"},
      {"map draw", 2, kUsage},
      {"map draw none.txt", 1, "morvane-kit: none.txt: cannot read\n"},
      {"map draw bad.txt", 1, "morvane-kit: bad.txt: line 1: 3 characters, a row has 17\n"},
      {"map draw words.txt", 1, "morvane-kit: words.txt: neither a picture nor a map text\n"},
      {"map draw plain.mrl", 1, "morvane-kit: plain.mrl: not a map file of this build\n"},
      {"map draw two.txt", 1, "morvane-kit: two.txt: cell (0, 2): a second player; a picture holds one\n"},
      {"map pack bad.txt out.mrl", 1, "morvane-kit: bad.txt: line 1: 3 characters, a row has 17\n"},
      {"scores", 2, "usage: morvane-kit scores show [FILE]\n"},
      {"scores list", 2, "usage: morvane-kit scores show [FILE]\n"},
      {"scores show none.dat", 1, "morvane-kit: none.dat: cannot read\n"},
      {"scores show m.txt", 1, "morvane-kit: m.txt: not a score table\n"},
  };
  for (const Case& c : cases) {
    KitRun run = kit(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.output, c.output) << c.args;
  }
  EXPECT_EQ(readFile("m.txt"), mapText("3 6", 2, ""));
  EXPECT_EQ(kit("map --help").status, 0);
}

// The output is compared with the input as a file, however it is spelled: the same name written
// another way, a link to it, a hard link. Each is refused and the input keeps every byte.
TEST_F(KitMapTest, PackAndUnpackNeverWriteOverTheirInput) {
  const std::string text = mapText("3 6", 2, "");
  writeFile("t1.txt", text);
  ASSERT_EQ(kit("map pack t1.txt t1.mrl").status, 0);
  const std::string packed = readFile("t1.mrl");
  ASSERT_EQ(symlink("t1.mrl", "soft.mrl"), 0);
  ASSERT_EQ(link("t1.mrl", "hard.mrl"), 0);
  ASSERT_EQ(symlink("t1.txt", "soft.txt"), 0);
  ASSERT_EQ(link("t1.txt", "hard.txt"), 0);
  std::filesystem::create_directory("sub");
  const char* const unpacks[] = {"./t1.mrl", "sub/../t1.mrl", "soft.mrl", "hard.mrl"};
  for (const char* out : unpacks) {
    const KitRun run = kit(std::string("map unpack t1.mrl ") + out);
    EXPECT_EQ(run.status, 1) << out;
    EXPECT_EQ(run.output, std::string("morvane-kit: ") + out + ": the output must not be the input\n");
  }
  const char* const packs[] = {"./t1.txt", "sub/../t1.txt", "soft.txt", "hard.txt"};
  for (const char* out : packs) {
    const KitRun run = kit(std::string("map pack t1.txt ") + out);
    EXPECT_EQ(run.status, 1) << out;
    EXPECT_EQ(run.output, std::string("morvane-kit: ") + out + ": the output must not be the input\n");
  }
  EXPECT_EQ(readFile("t1.mrl"), packed);
  EXPECT_EQ(readFile("t1.txt"), text);
  // A link to another file is an output like any other: the file it leads to is written.
  ASSERT_EQ(symlink("t2.mrl", "to-t2.mrl"), 0);
  EXPECT_EQ(kit("map pack t1.txt to-t2.mrl").status, 0);
  EXPECT_EQ(readFile("t2.mrl"), packed);
  EXPECT_TRUE(std::filesystem::is_symlink("to-t2.mrl"));
}

// A write that fails part-way (the disk fills up under the new file) leaves the old map file as
// it was, for pack and unpack alike.
TEST_F(KitMapTest, AWriteThatFailsLeavesTheOldFileWhole) {
  writeFile("old.txt", mapText("3 6", 2, "old"));
  writeFile("new.txt", mapText("3 6", 2, "new"));
  ASSERT_EQ(kit("map pack old.txt out.mrl").status, 0);
  ASSERT_EQ(kit("map pack new.txt new.mrl").status, 0);
  const std::string before = readFile("out.mrl");
  ASSERT_EQ(symlink("/dev/full", "out.mrl.new"), 0);
  ASSERT_EQ(symlink("/dev/full", "old.txt.new"), 0);
  EXPECT_EQ(kit("map pack new.txt out.mrl").output, "morvane-kit: out.mrl: cannot write\n");
  EXPECT_EQ(kit("map unpack new.mrl old.txt").output, "morvane-kit: old.txt: cannot write\n");
  EXPECT_EQ(readFile("out.mrl"), before);
  EXPECT_EQ(readFile("old.txt"), mapText("3 6", 2, "old"));
  EXPECT_FALSE(std::filesystem::is_symlink("out.mrl.new"));
}

TEST_F(KitMapTest, ScoresShowPrintsTheTableAsTheGameListsIt) {
  std::string plain = "20 3 50 7 2 40 ";
  for (int i = 2; i < 20; ++i) plain += "0 0 0 ";
  writeFile("highscores.dat", scoreFile(plain));
  KitRun run = kit("scores show");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "PLACE LEVEL SCORE LIFE\n1 3 50 20\n2 2 40 7\n");
  EXPECT_EQ(readFile("temp.dat"), "");  // nothing is written beside the table

  writeFile("empty.dat", "");
  EXPECT_EQ(kit("scores show empty.dat").output, "no scores\n");
}

TEST_F(KitMapTest, TheShippedTutorialIsCleanAndPacked) {
  const std::string data = MORVANE_DATA;
  std::ifstream packs(data + "/levelpacks.txt");
  std::string firstPack;
  packs >> firstPack;
  EXPECT_EQ(firstPack, "Tutorial");
  for (int level = 1; level <= 3; ++level) {
    const std::string source = std::string(MORVANE_ASSETS) + "/levels/Tutorial/Tutorial" + std::to_string(level) + ".txt";
    const std::string packed = data + "/maps/Tutorial" + std::to_string(level) + ".mrl";
    KitRun run = kit("map check " + packed);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(kit("map draw " + packed).output, readFile(source)) << level;
  }
}

// The data build's map files of the shipped packs, against the name, CRC-32 and size recorded in
// tests/fixtures/shipped-maps.crc: a change of source format never changes what the game reads.
// A level added later needs no line here; its stored solution guards it.
TEST_F(KitMapTest, TheShippedMapFilesAreTheRecordedOnes) {
  std::istringstream recorded(readFile(std::string(MORVANE_FIXTURES) + "/shipped-maps.crc"));
  std::string line;
  size_t maps = 0;
  while (std::getline(recorded, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, crc;
    size_t size = 0;
    words >> name >> crc >> size;
    SCOPED_TRACE(name);
    const std::string bytes = readFile(std::string(MORVANE_DATA) + "/maps/" + name);
    char actual[9];
    std::snprintf(actual, sizeof actual, "%08lx",
                  crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    EXPECT_EQ(bytes.size(), size);
    EXPECT_EQ(actual, crc);
    ++maps;
  }
  EXPECT_GE(maps, 22u);
}

// One rule for the bytes of a hint, kept by the checker, headless play, the solver and the
// picture: bytes the font cannot draw are allowed (and reported as not shown), control bytes are
// not (reported, and refused wherever a level is refused).
TEST_F(KitMapTest, EveryToolKeepsOneRuleForHintBytes) {
  struct Case {
    const char* what;
    const char* hint;
    bool allowed;
    const char* checkLine;
  };
  const Case cases[] = {
      {"letters with accents", "caf\xc3\xa9", true, "hint byte 195 has no glyph in the font and is not shown"},
      {"a symbol without a glyph", "a#b", true, "hint character '#' has no glyph in the font and is not shown"},
      {"a control byte", "a\x01z", false, "hint byte 1 is a control byte, which no hint holds; the game leaves it out"},
      {"the delete byte", "a\x7fz", false, "hint byte 127 is a control byte, which no hint holds; the game leaves it out"},
  };
  for (const Case& c : cases) {
    writeFile("h.txt", mapText("3 6", 2, std::string(c.hint) + "\n"));
    const KitRun check = kit("map check h.txt");
    EXPECT_NE(check.output.find(c.checkLine), std::string::npos) << c.what << ": " << check.output;
    EXPECT_EQ(kit("run h.txt --moves D", "2>/dev/null").status == 0, c.allowed) << c.what;
    EXPECT_EQ(kit("solve h.txt", "2>/dev/null").status == 0, c.allowed) << c.what;
    EXPECT_EQ(kit("map draw h.txt", "2>/dev/null").status == 0, c.allowed) << c.what;
  }
}

// SPDX-License-Identifier: MIT
// The pack progress file "progress.txt": what a load keeps of each kind of file, what a save
// writes back (damaged lines dropped, other packs' entries kept, an unreadable file never
// replaced, an interrupted save harmless), and the clamp to a pack's current length.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "frontend/progress.h"
#include "support/test_support.h"

namespace {
constexpr const char* kHeader = "# Morvane pack progress, written by the game: pack, highest level reached\n";

class ProgressTest : public TempDirTest {
 protected:
  // The table as "name level" lines, in file order.
  static std::string linesOf(const ProgressTable& table) {
    std::string out;
    for (int i = 0; i < table.count; ++i)
      out += std::string(table.entries[i].name) + " " + std::to_string(table.entries[i].reached) + "\n";
    return out;
  }
};
}  // namespace

TEST_F(ProgressTest, ALoadKeepsTheLinesThatReadCleanlyAndASaveRewritesThem) {
  struct Case {
    const char* what;
    std::optional<std::string> text;  // none: no file at all
    std::string kept;  // the entries read, and the lines the next save writes after the header
  };
  const std::string longestName(31, 'n');
  const std::string tooLongName(32, 'n');
  const std::string damaged = "Tutorial 4\nChallenge\nTutorial x2\n" + tooLongName + " 3\n" + longestName +
                              " 7\nforest 0\ncaves -2\nhills 012\nmarsh 100000\nmines 3 extra\n\xff\xfe 2\nCaves 99999\n";
  const std::string damagedKept = "Tutorial 4\n" + longestName + " 7\n\xff\xfe 2\nCaves 99999\n";
  const Case cases[] = {
      {"missing", std::nullopt, ""},
      {"empty", "", ""},
      {"as the game writes it", "# comment\nTutorial 4\nChallenge 12\n", "Tutorial 4\nChallenge 12\n"},
      {"edited elsewhere: CR LF, blanks, no last line end", "  Tutorial\t4 \r\nChallenge 2", "Tutorial 4\nChallenge 2\n"},
      {"a pack twice: the higher level", "Tutorial 5\nTutorial 2\n", "Tutorial 5\n"},
      {"damaged lines among good ones", damaged, damagedKept},
      {"a NUL inside a name", std::string("Tut\0orial 3\nChallenge 1\n", 24), "Challenge 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(kProgressFile);
    if (c.text) writeFile(kProgressFile, *c.text);
    ProgressTable table;
    loadProgress(table);
    EXPECT_EQ(linesOf(table), c.kept);
    EXPECT_TRUE(table.writable);
    ASSERT_TRUE(saveProgress(table));
    EXPECT_EQ(readFile(kProgressFile), kHeader + c.kept);
  }
}

TEST_F(ProgressTest, AFileThatCannotBeReadMeansNothingReachedAndIsNeverWrittenOver) {
  const std::string tooLarge = "Tutorial 4\n" + std::string(kMaxProgressBytes, '#');
  ASSERT_EQ(mkdir(kProgressFile, 0755), 0);  // opens, but reading fails
  for (bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "too large to be the game's");
    if (!folder) {
      std::filesystem::remove(kProgressFile);
      writeFile(kProgressFile, tooLarge);
    }
    ProgressTable table;
    loadProgress(table);
    EXPECT_EQ(table.count, 0);
    EXPECT_FALSE(table.writable);
    EXPECT_TRUE(noteLevelReached(table, "Tutorial", 2));
    EXPECT_FALSE(saveProgress(table));
    EXPECT_EQ(std::filesystem::is_directory(kProgressFile), folder);
    if (!folder) {
      EXPECT_EQ(readFile(kProgressFile), tooLarge);
    }
    EXPECT_FALSE(std::filesystem::exists("progress.new"));
  }
}

TEST_F(ProgressTest, ReachedLevelsRiseOnlyAndOtherPacksAreKept) {
  writeFile(kProgressFile, "Gone 7\nTutorial 3\n");
  ProgressTable table;
  loadProgress(table);
  EXPECT_FALSE(noteLevelReached(table, "Tutorial", 2));
  EXPECT_TRUE(noteLevelReached(table, "Tutorial", 5));
  EXPECT_TRUE(noteLevelReached(table, "Challenge", 1));
  EXPECT_FALSE(noteLevelReached(table, "Challenge", 0));
  ASSERT_TRUE(saveProgress(table));
  EXPECT_EQ(readFile(kProgressFile), std::string(kHeader) + "Gone 7\nTutorial 5\nChallenge 1\n");

  // A full table still raises the ones it holds, in place.
  ProgressTable full;
  for (int i = 0; i < kProgressEntries; ++i) ASSERT_TRUE(noteLevelReached(full, ("p" + std::to_string(i)).c_str(), 1));
  EXPECT_TRUE(noteLevelReached(full, "p0", 2));
  EXPECT_EQ(std::string(full.entries[0].name), "p0");
  EXPECT_EQ(full.entries[0].reached, 2);
}

TEST_F(ProgressTest, APackThatLostLevelsClampsToItsLastOne) {
  struct Case {
    int32_t stored;
    int32_t packLevels;
    int32_t shown;
  };
  const Case cases[] = {{3, 9, 3}, {9, 9, 9}, {12, 9, 9}, {4, 0, 0}};
  for (const Case& c : cases) {
    ProgressTable table;
    noteLevelReached(table, "Tutorial", c.stored);
    EXPECT_EQ(levelReached(table, "Tutorial", c.packLevels), c.shown) << c.stored << " of " << c.packLevels;
    EXPECT_EQ(table.entries[0].reached, c.stored);
  }
  EXPECT_EQ(levelReached(ProgressTable{}, "Tutorial", 9), 0);
}

// A save cut off before its rename leaves the old file whole and a stale "progress.new", which
// the next load ignores and the next save replaces.
TEST_F(ProgressTest, ASaveInterruptedBeforeTheRenameLosesNothing) {
  writeFile(kProgressFile, "Tutorial 3\n");
  writeFile("progress.new", "# Morvane pack progress\nTutorial 9\nChall");
  ProgressTable table;
  loadProgress(table);
  EXPECT_EQ(linesOf(table), "Tutorial 3\n");
  noteLevelReached(table, "Tutorial", 4);
  ASSERT_TRUE(saveProgress(table));
  EXPECT_EQ(readFile(kProgressFile), std::string(kHeader) + "Tutorial 4\n");
  EXPECT_FALSE(std::filesystem::exists("progress.new"));
}

// Every name the pack list offers is written so that it reads back, one starting with '#' too.
TEST_F(ProgressTest, APackNamedLikeACommentReadsBack) {
  ProgressTable table;
  loadProgress(table);
  ASSERT_TRUE(noteLevelReached(table, "#hash", 4));
  ASSERT_TRUE(noteLevelReached(table, "#", 2));
  ASSERT_TRUE(saveProgress(table));
  ProgressTable back;
  loadProgress(back);
  EXPECT_EQ(linesOf(back), "#hash 4\n# 2\n");
  EXPECT_EQ(levelReached(back, "#hash", 10), 4);
}

// A full table takes a new pack in place of the oldest entry of a pack no longer offered; the
// offered packs' entries stay, wherever they are.
TEST_F(ProgressTest, AFullTableDropsTheOldestPackNoLongerOffered) {
  char offered[kPackSlots][kPackNameSize] = {"Forest", "Moss", "Caves"};
  ProgressTable table;
  ASSERT_TRUE(noteLevelReached(table, "Forest", 3));
  for (int i = 0; table.count < kProgressEntries - 1; ++i)
    ASSERT_TRUE(noteLevelReached(table, ("Old" + std::to_string(i)).c_str(), 1));
  ASSERT_TRUE(noteLevelReached(table, "Moss", 2));
  ASSERT_TRUE(noteLevelReached(table, "Caves", 5, offered));
  EXPECT_EQ(table.count, kProgressEntries);
  EXPECT_EQ(levelReached(table, "Old0", 9), 0);
  EXPECT_EQ(levelReached(table, "Old1", 9), 1);
  EXPECT_EQ(levelReached(table, "Forest", 9), 3);
  EXPECT_EQ(levelReached(table, "Moss", 9), 2);
  EXPECT_EQ(levelReached(table, "Caves", 9), 5);
  EXPECT_EQ(std::string(table.entries[0].name), "Forest");
  EXPECT_EQ(std::string(table.entries[kProgressEntries - 1].name), "Caves");
}

#if !MORVANE_HANDHELD
class ProgressMenuTest : public GameTest {};

// The menu hands its pack list over when a level of a new pack is reached with a full file.
TEST_F(ProgressMenuTest, ANewPackInAFullFileKeepsTheOfferedOnes) {
  writeFile("levelpacks.txt", "Forest New\n");
  std::string file = "Forest 3\n";
  for (int i = 1; i < kProgressEntries; ++i) file += "Old" + std::to_string(i) + " 1\n";
  writeFile(kProgressFile, file);
  game_.reset();
  game_ = std::make_unique<Game>();
  g().packName = "New";
  g().levelNumber = 1;
  g().menu.mapLevelLoaded();
  const std::string saved = readFile(kProgressFile);
  EXPECT_NE(saved.find("\nForest 3\n"), std::string::npos);
  EXPECT_NE(saved.find("\nNew 1\n"), std::string::npos);
  EXPECT_EQ(saved.find("Old1 1"), std::string::npos);
}
#endif

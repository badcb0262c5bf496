// SPDX-License-Identifier: MIT
// The score table: placing results (the stable order of equal scores), the file's plain text and
// scrambling, "temp.dat" left empty, the screen's layout and colours, the fail banner, and the
// save that never loses the old table.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/game.h"
#include "frontend/high_scores.h"
#include "levels/scramble.h"
#include "media/font.h"
#include "media/pixels.h"
#include "support/test_support.h"

namespace {
std::string scrambled(const std::string& plain) {
  std::string out = plain;
  scrambleBytes(out, MORVANE_SCORE_SCRAMBLE_KEY);
  return out;
}

std::string emptyTableText() {
  std::string text;
  for (int i = 0; i < kHighScoreCount; ++i) text += "0 0 0 ";
  return text;
}

class HighScoreTest : public TempDirTest {
 protected:
  // A table built the way the game builds it, over the file in the working directory. Built here,
  // not with the fixture: the fixture exists before SetUp moves into the temporary directory.
  HighScoreTable& fresh() {
    table_.emplace();
    return *table_;
  }
  void setScores(HighScoreTable& t, std::initializer_list<int> scores) {
    // Entry i gets level i + 1, so the order of equal scores shows in the levels.
    int i = 0;
    for (int s : scores) {
      t.entries[i] = HighScoreEntry{10, i + 1, s};
      ++i;
    }
  }
  std::optional<HighScoreTable> table_;
};
}  // namespace

TEST_F(HighScoreTest, FirstResultGoesToTheTopAndIsSavedScrambled) {
  HighScoreTable& t = fresh();
  t.offerScore(50, 3, 20);
  EXPECT_EQ(t.entries[0].life, 20);
  EXPECT_EQ(t.entries[0].level, 3);
  EXPECT_EQ(t.entries[0].score, 50);
  EXPECT_EQ(t.highlightScore, 50);
  EXPECT_FALSE(t.failShown);
  std::string plain = "20 3 50 ";
  for (int i = 1; i < kHighScoreCount; ++i) plain += "0 0 0 ";
  EXPECT_EQ(readFile("highscores.dat"), scrambled(plain));
  EXPECT_EQ(readFile("temp.dat"), "");
  EXPECT_FALSE(access("highscores.new", F_OK) == 0);

  HighScoreTable& again = fresh();
  EXPECT_EQ(again.entries[0].score, 50);
  EXPECT_EQ(again.entries[0].level, 3);
  EXPECT_EQ(again.entries[1].score, 0);
  EXPECT_EQ(readFile("temp.dat"), "");
}

TEST_F(HighScoreTest, EqualOrEmptyResultsAreRejectedAndNothingIsSaved) {
  HighScoreTable& t = fresh();
  t.offerScore(0, 1, 5);
  EXPECT_TRUE(t.failShown);
  EXPECT_EQ(t.entries[0].score, 0);
  EXPECT_FALSE(access("highscores.dat", F_OK) == 0);

  for (int i = 0; i < kHighScoreCount; ++i) t.entries[i] = HighScoreEntry{1, 1, 1000 - i};
  t.failShown = 0;
  t.offerScore(981, 9, 9);  // equal to the last entry
  EXPECT_TRUE(t.failShown);
  EXPECT_EQ(t.entries[19].level, 1);
  t.setShown(true);
  t.highlightScore = 5;
  t.setShown(false);
  EXPECT_FALSE(t.shown);
  EXPECT_FALSE(t.failShown);
  EXPECT_EQ(t.highlightScore, 0);
}

TEST_F(HighScoreTest, AnEqualScoreStaysBelowTheOnesAlreadyThere) {
  HighScoreTable& t = fresh();
  setScores(t, {300, 200, 200, 100});
  t.offerScore(200, 77, 1);
  const int scores[] = {300, 200, 200, 200, 100};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t.entries[i].score, scores[i]) << i;
  EXPECT_EQ(t.entries[3].level, 77);
  EXPECT_EQ(t.entries[1].level, 2);
  EXPECT_EQ(t.entries[2].level, 3);
  EXPECT_EQ(t.entries[5].score, 0);
}

TEST_F(HighScoreTest, AnEmptyTableIsSixtyZerosAndSpaces) {
  HighScoreTable& t = fresh();
  ASSERT_TRUE(t.saveScores());
  EXPECT_EQ(readFile("highscores.dat"), scrambled(emptyTableText()));
  EXPECT_EQ(readFile("highscores.dat").size(), 120u);
  EXPECT_EQ(readFile("temp.dat"), "");
}

TEST_F(HighScoreTest, FilesAreReadAsTheGameWroteThemAndOddNumbersAreSkipped) {
  // Octal and hexadecimal as "%i" reads them; a word that is no number, or too big, keeps its field.
  std::string plain = "1 2 0x10 4 5 010 x 8 99999999999 ";
  writeFile("highscores.dat", scrambled(plain));
  HighScoreTable& t = fresh();
  EXPECT_EQ(t.entries[0].score, 16);
  EXPECT_EQ(t.entries[1].score, 8);
  EXPECT_EQ(t.entries[2].life, 0);
  EXPECT_EQ(t.entries[2].level, 8);
  EXPECT_EQ(t.entries[2].score, 0);
  EXPECT_EQ(t.entries[3].score, 0);
  EXPECT_EQ(readFile("temp.dat"), "");
}

TEST_F(HighScoreTest, LevelTwoHundredTurnsOnTheEvolvedLook) {
  HighScoreTable& t = fresh();
  t.entries[7] = HighScoreEntry{1, 199, 5};
  EXPECT_FALSE(t.hasLevelAbove199());
  t.entries[12] = HighScoreEntry{1, 200, 5};
  EXPECT_TRUE(t.hasLevelAbove199());
}

// A save that cannot complete (a full disk, a place it cannot write) keeps the old file as it was.
TEST_F(HighScoreTest, ASaveThatCannotCompleteLeavesTheOldTable) {
  HighScoreTable& t = fresh();
  t.offerScore(500, 4, 9);
  const std::string before = readFile("highscores.dat");
  // The new table goes to "highscores.new": first onto a full disk, then where a folder stands.
  ASSERT_EQ(symlink("/dev/full", "highscores.new"), 0);
  t.offerScore(900, 6, 9);
  EXPECT_EQ(t.entries[0].score, 900);  // the table in memory is still right
  EXPECT_EQ(readFile("highscores.dat"), before);
  EXPECT_NE(access("highscores.new", F_OK), 0);  // the half-written file is gone
  EXPECT_EQ(readFile("temp.dat"), "");

  writeFile("highscores.new/keep", "x");
  t.offerScore(950, 7, 9);
  EXPECT_EQ(readFile("highscores.dat"), before);
  EXPECT_EQ(fresh().entries[0].score, 500);
}

TEST_F(HighScoreTest, ATableThatIsThereButCannotBeReadIsNeverReplaced) {
  // A table that will not read: a link to a folder (an I/O error, even for root), or a file
  // without read permission (only a user other than root is kept out by that).
  struct Case {
    const char* name;
    bool folder;
  };
  for (const Case& c : {Case{"read error", true}, Case{"no read permission", false}}) {
    SCOPED_TRACE(c.name);
    if (!c.folder && geteuid() == 0) continue;
    std::remove("highscores.dat");
    if (c.folder) {
      ASSERT_EQ(mkdir("folder", 0755), 0);
      ASSERT_EQ(symlink("folder", "highscores.dat"), 0);
    } else {
      writeFile("highscores.dat", scrambled("7 8 900 "));
      ASSERT_EQ(chmod("highscores.dat", 0), 0);
    }
    HighScoreTable& t = fresh();
    EXPECT_EQ(t.entries[0].score, 0);  // played on with an empty table
    t.offerScore(50, 3, 20);
    EXPECT_EQ(t.entries[0].score, 50);
    EXPECT_FALSE(t.saveScores());
    if (c.folder) {
      char target[16] = {};
      EXPECT_EQ(readlink("highscores.dat", target, sizeof target - 1), 6) << "the table was replaced";
    } else {
      ASSERT_EQ(chmod("highscores.dat", 0644), 0);
      EXPECT_EQ(readFile("highscores.dat"), scrambled("7 8 900 "));
    }
  }
  // A table that is simply missing is written as before.
  std::remove("highscores.dat");
  HighScoreTable& t = fresh();
  t.offerScore(50, 3, 20);
  EXPECT_EQ(fresh().entries[0].score, 50);
}

// A game folder that cannot take "temp.dat" (a folder stands in its way, which even the superuser
// cannot write over) still shows its table, read through a private copy that is removed again;
// saving there fails and leaves the table as it was.
TEST_F(HighScoreTest, AFolderThatCannotTakeTheWorkingCopyStillShowsTheTable) {
  writeFile("highscores.dat", scrambled("7 8 900 "));
  std::remove("temp.dat");
  writeFile("temp.dat/blocker", "");
  writeFile("tmp/.keep", "");
  const char* oldTemp = std::getenv("TMPDIR");
  const std::string savedTemp = oldTemp ? oldTemp : "";
  setenv("TMPDIR", (dir_ + "/tmp").c_str(), 1);
  HighScoreTable& t = fresh();
  if (oldTemp) setenv("TMPDIR", savedTemp.c_str(), 1); else unsetenv("TMPDIR");
  EXPECT_EQ(t.entries[0].score, 900);
  EXPECT_EQ(t.entries[0].level, 8);
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator("tmp")) left += entry.path().filename() != ".keep";
  EXPECT_EQ(left, 0) << "the private copy was left behind";
  t.offerScore(950, 9, 5);
  EXPECT_FALSE(t.saveScores());
  EXPECT_EQ(readFile("highscores.dat"), scrambled("7 8 900 "));
}

namespace {
class ScoreScreenTest : public GameTest {
 protected:
  // True when the rectangle holds pixels of exactly this colour.
  bool hasColour(int x, int y, int w, int h, Uint32 colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (getPixel(g().backBuffer, i, j) == colour) return true;
    return false;
  }
  // The face colour of text drawn in colour: the most common colour of a drawn glyph.
  Uint32 faceColour(int colour) {
    SDL_FillRect(g().backBuffer, nullptr, 0);
    drawText(g().font, g().backBuffer, 0, 0, "8", colour);
    Uint32 best = 0;
    int bestCount = 0;
    for (int j = 0; j < 11; ++j)
      for (int i = 0; i < 8; ++i) {
        Uint32 p = getPixel(g().backBuffer, i, j);
        int n = 0;
        for (int jj = 0; jj < 11; ++jj)
          for (int ii = 0; ii < 8; ++ii) n += getPixel(g().backBuffer, ii, jj) == p;
        if (p != 0 && n > bestCount) {
          best = p;
          bestCount = n;
        }
      }
    return best;
  }
  // Pixels of the back buffer that are not black inside the fail banner's place.
  int bannerInk(SDL_Surface* banner) {
    int drawn = 0;
    for (int j = 0; j < banner->h; ++j)
      for (int i = 0; i < banner->w; ++i) drawn += getPixel(g().backBuffer, 95 + i, 100 + j) != 0;
    return drawn;
  }
  void drawTableOnly() {
    HighScoreTable& t = g().highScores;
    t.drawScores();  // looks the pictures up
    t.tableImage = nullptr;
    SDL_FillRect(g().backBuffer, nullptr, 0);
    t.drawScores();
  }
};
}  // namespace

TEST_F(ScoreScreenTest, RowsSitInTwoColumnsAndTheHighlightedScoresAreRed) {
  HighScoreTable& t = g().highScores;
  const Uint32 red = faceColour(Red), blue = faceColour(Blue), green = faceColour(Green);
  ASSERT_NE(red, blue);

  for (int i = 0; i < kHighScoreCount; ++i) t.entries[i] = HighScoreEntry{1, 100 + i, 2000 - 10 * i};
  t.entries[3].score = t.entries[4].score = 1960;
  t.highlightScore = 1960;
  drawTableOnly();
  // Tenth entry at (60, 187) and (100, 187), eleventh at (180, 70) and (220, 70).
  EXPECT_TRUE(hasColour(60, 187, 30, 11, green));
  EXPECT_TRUE(hasColour(100, 187, 40, 11, blue));
  EXPECT_TRUE(hasColour(180, 70, 30, 11, green));
  EXPECT_TRUE(hasColour(220, 70, 40, 11, blue));
  EXPECT_FALSE(hasColour(60, 200, 260, 40, green));  // nothing below the tenth row
  // Both entries scoring the highlighted 1960 are red, the rows around them blue.
  EXPECT_TRUE(hasColour(100, 70 + 3 * 13, 40, 11, red));
  EXPECT_TRUE(hasColour(100, 70 + 4 * 13, 40, 11, red));
  EXPECT_FALSE(hasColour(100, 70 + 2 * 13, 40, 11, red));
  EXPECT_FALSE(hasColour(100, 70 + 5 * 13, 40, 11, red));

  // The listing stops at the first empty entry.
  t.entries[2].score = 0;
  drawTableOnly();
  EXPECT_TRUE(hasColour(60, 70 + 13, 30, 11, green));
  EXPECT_FALSE(hasColour(60, 70 + 2 * 13, 260, 160, green));
}

TEST_F(ScoreScreenTest, TheFailBannerShowsEvenBeforeTheTableIsFull) {
  HighScoreTable& t = g().highScores;
  t.offerScore(0, 1, 0);
  ASSERT_TRUE(t.failShown);
  drawTableOnly();
  SDL_Surface* banner = g().images.find("sprites/fail.fif");
  ASSERT_NE(banner, nullptr);
  EXPECT_GT(bannerInk(banner), banner->w * banner->h / 4);
  t.setShown(false);
  drawTableOnly();
  EXPECT_EQ(bannerInk(banner), 0);
}

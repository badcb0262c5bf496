// SPDX-License-Identifier: MIT
// The table of the 20 best results. "highscores.dat" is only ever replaced whole: the scrambled
// table goes to a file beside it, is flushed to disk and renamed over it, so a crash or a full
// disk leaves either the old table or the new one. "temp.dat" holds the plain text meanwhile.
#include "frontend/high_scores.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "levels/scramble.h"
#include "media/font.h"
#include "media/pixels.h"
#include "util/safe_file.h"
#include "util/words.h"

namespace {
constexpr const char* kTable = "highscores.dat";
constexpr const char* kWorkingCopy = "temp.dat";
constexpr const char* kNewTable = "highscores.new";

// Reads the next white-space separated word (at most 35 characters kept) as an integer the way
// "%i" does (decimal, 0 octal, 0x hexadecimal). False when there is no word or it is not a
// number that fits; the caller then keeps the field as it was.
bool readNumber(FILE* file, int32_t& out, bool& atEnd) {
  char word[36];
  if (readWord(file, word, 35) < 0) {
    atEnd = true;
    return false;
  }
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(word, &end, 0);
  if (end == word || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}
}  // namespace

bool readScoreText(FILE* plain, HighScoreEntry (&entries)[kHighScoreCount]) {
  bool atEnd = false, any = false;
  for (HighScoreEntry& e : entries) {
    for (int32_t* field : {&e.life, &e.level, &e.score}) any = readNumber(plain, *field, atEnd) || any;
    if (atEnd) break;
  }
  return any;
}

HighScoreTable::HighScoreTable() { loadScores(); }

void HighScoreTable::loadScores() {
  // A table that is there but cannot be read (no permission, an I/O error) still holds the player's
  // results: the game plays on with an empty table, but no save may replace the file.
  const bool copied = scrambleCopy(kTable, kWorkingCopy, MORVANE_SCORE_SCRAMBLE_KEY);
  struct stat info;
  tableUnreadable_ = !copied && !(stat(kTable, &info) != 0 && errno == ENOENT);
  if (FILE* file = std::fopen(kWorkingCopy, "rb")) {
    readScoreText(file, entries);
    std::fclose(file);
  }
  blankFile(kWorkingCopy);
}

bool HighScoreTable::saveScores() const {
  if (tableUnreadable_) return false;
  FILE* file = std::fopen(kWorkingCopy, "wb");
  if (!file) return false;
  bool ok = true;
  for (const HighScoreEntry& e : entries)
    if (std::fprintf(file, "%i %i %i ", static_cast<int>(e.life), static_cast<int>(e.level),
                     static_cast<int>(e.score)) < 0)
      ok = false;
  if (std::fclose(file) != 0) ok = false;
  // The old table stays in place until the new one is complete on disk.
  ok = ok && replaceByName(kTable, kNewTable, [](const char* fresh) {
         return scrambleCopy(kWorkingCopy, fresh, MORVANE_SCORE_SCRAMBLE_KEY);
       });
  blankFile(kWorkingCopy);
  return ok;
}

int32_t HighScoreTable::offerScore(int32_t score, int32_t level, int32_t life) {
  HighScoreEntry& last = entries[kHighScoreCount - 1];
  if (last.score >= score) {
    failShown = 1;
    return -1;
  }
  last = HighScoreEntry{life, level, score};
  highlightScore = score;
  // The new entry rises past every lower score and stays below the equal ones already there.
  int32_t place = kHighScoreCount - 1;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < kHighScoreCount; ++i) {
      if (entries[i].score < entries[i + 1].score) {
        HighScoreEntry t = entries[i];
        entries[i] = entries[i + 1];
        entries[i + 1] = t;
        if (place == i + 1) place = i;
        swapped = true;
      }
    }
  }
  saveScores();
  return place;
}

void HighScoreTable::showPracticeResult(int32_t score) {
  practiceShown = 1;
  practiceScore = score;
}

void HighScoreTable::setShown(bool flag) {
  shown = flag;
  if (!flag) {
    failShown = 0;
    highlightScore = 0;
    practiceShown = 0;
  }
}

void HighScoreTable::drawScores() {
  Game& g = game();
  if (!imagesLookedUp_) {
    imagesLookedUp_ = true;
    tableImage = g.images.find("sprites/highscores.fif");
    failImage = g.images.find("sprites/fail.fif");
  }
  drawImage(tableImage, g.backBuffer, 40, 40);
  int x = 60, y = 70;
  char text[16];
  for (int i = 0; i < kHighScoreCount && entries[i].score != 0; ++i) {
    if (i == 10) {  // places 11 to 20 fill the second column
      x = 180;
      y = 70;
    }
    std::snprintf(text, sizeof text, "L%i", static_cast<int>(entries[i].level));
    drawText(g.font, g.backBuffer, x, y, text, Green);
    std::snprintf(text, sizeof text, "%i", static_cast<int>(entries[i].score));
    drawText(g.font, g.backBuffer, x + 40, y, text, entries[i].score == highlightScore ? Red : Blue);
    y += 13;
  }
  // Shown even when the table is not full, so a rejected result is always told.
  if (failShown) drawImage(failImage, g.backBuffer, 95, 100);
#if !MORVANE_HANDHELD
  // Desktops say how to go back, on the bottom band between the level and the menu button.
  const char* back = "Return or Esc: back";
  drawText(g.font, g.backBuffer, 160 - textWidth(g.font, back) / 2, 224, back, White);
#endif
  // Below the panel, centred: the practice run's score is the one in the HUD.
  if (practiceShown) {
    std::snprintf(text, sizeof text, "%i", static_cast<int>(practiceScore));
    char line[64];
    std::snprintf(line, sizeof line, "Practice run: %s points, not recorded", text);
    drawText(g.font, g.backBuffer, 160 - textWidth(g.font, line) / 2, 209, line, White);
  }
}

bool HighScoreTable::hasLevelAbove199() const {
  for (const HighScoreEntry& e : entries)
    if (e.level > 199) return true;
  return false;
}

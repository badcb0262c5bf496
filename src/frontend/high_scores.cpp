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
#include <string>

#include "core/game.h"
#include "levels/scramble.h"
#include "media/font.h"
#include "media/pixels.h"
#include "replay/kept_replays.h"
#include "replay/watching.h"
#include "util/journal.h"
#include "util/safe_file.h"
#include "util/words.h"

namespace {
constexpr const char* kTable = "highscores.dat";
constexpr const char* kWorkingCopy = "temp.dat";
constexpr const char* kNewTable = "highscores.new";
// The rows of the table: two columns of ten, and the last run's row below them.
constexpr int32_t kColumnLeft[2] = {60, 180};
constexpr int32_t kRowsTop = 70;
constexpr int32_t kRowPitch = 13;
constexpr int32_t kLastRunY = 197;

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
  // A folder that cannot take the working copy (a read-only install) still shows the table, read
  // through a private copy in the system's temporary folder.
  char privatePath[PATH_MAX] = "";
  const char* working = kWorkingCopy;
  if (!scrambleCopy(kTable, kWorkingCopy, MORVANE_SCORE_SCRAMBLE_KEY))
    working = scrambleCopyToPrivateFile(kTable, MORVANE_SCORE_SCRAMBLE_KEY, privatePath) ? privatePath : nullptr;
  struct stat info;
  tableUnreadable_ = !working && !(stat(kTable, &info) != 0 && errno == ENOENT);
  if (FILE* file = working ? std::fopen(working, "rb") : nullptr) {
    readScoreText(file, entries);
    std::fclose(file);
  }
  if (working == privatePath)
    std::remove(privatePath);
  else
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
  picked = -1;
  if (flag) lookUpReplays();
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
  int x = kColumnLeft[0], y = kRowsTop;
  char text[16];
  for (int i = 0; i < kHighScoreCount && entries[i].score != 0; ++i) {
    if (i == 10) {  // places 11 to 20 fill the second column
      x = kColumnLeft[1];
      y = kRowsTop;
    }
    // The row picked to watch is white.
    std::snprintf(text, sizeof text, "L%i", static_cast<int>(entries[i].level));
    drawText(g.font, g.backBuffer, x, y, text, i == picked ? White : Green);
    std::snprintf(text, sizeof text, "%i", static_cast<int>(entries[i].score));
    drawText(g.font, g.backBuffer, x + 40, y, text,
             i == picked ? White : entries[i].score == highlightScore ? Red : Blue);
    y += kRowPitch;
  }
  // Shown even when the table is not full, so a rejected result is always told.
  if (failShown) drawImage(failImage, g.backBuffer, 95, 100);
#if !MORVANE_HANDHELD
  // An empty table says so in its first row rather than showing blank rows.
  if (entries[0].score == 0 && !failShown) {
    const char* empty = "No scores yet";
    drawText(g.font, g.backBuffer, 160 - textWidth(g.font, empty) / 2, kRowsTop, empty, White);
  }
  bool anyReplay = false;
  for (uint8_t kept : replayKept) anyReplay = anyReplay || kept;
  if (replayKept[kLastRunRow]) {
    const char* last = "Last run";
    drawText(g.font, g.backBuffer, 160 - textWidth(g.font, last) / 2, kLastRunY, last,
             picked == kLastRunRow ? White : Green);
  }
  // Desktops say how to go back, on the bottom band between the level and the menu button, and
  // how to watch a kept run when there is one (the font has no slash).
  const char* back = picked >= 0   ? "Return: watch  Esc: back"
                     : anyReplay ? "Up, Down: pick a run"
                                 : "Return or Esc: back";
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

void HighScoreTable::lookUpReplays() {
#if !MORVANE_HANDHELD
  // Whether a file is there is read from outside, so it goes through the journal like the clock.
  for (int32_t row = 0; row < kHighScoreCount; ++row)
    replayKept[row] =
        journalFlag(!journalPlaying() && entries[row].score != 0 && !replayForPlace(entries, row).empty());
  struct stat info;
  replayKept[kLastRunRow] = journalFlag(!journalPlaying() && stat(kLastRunReplay, &info) == 0);
#endif
}

void HighScoreTable::movePick(int32_t step) {
  for (int32_t row = picked < 0 ? (step > 0 ? 0 : kLastRunRow) : picked + step; row >= 0 && row <= kLastRunRow;
       row += step) {
    if (replayKept[row]) {
      picked = row;
      return;
    }
  }
}

int32_t HighScoreTable::rowAt(int32_t x, int32_t y) const {
  if (y >= kLastRunY - 2 && y < kLastRunY + 11 && x >= 120 && x < 200)
    return replayKept[kLastRunRow] ? kLastRunRow : -1;
  if (y < kRowsTop - 2 || x < kColumnLeft[0] - 4 || x >= kColumnLeft[1] + 110) return -1;
  const int32_t line = (y - kRowsTop + 2) / kRowPitch;
  if (line >= 10) return -1;
  const int32_t row = line + (x >= kColumnLeft[1] - 4 ? 10 : 0);
  return replayKept[row] ? row : -1;
}

bool HighScoreTable::watchRow(int32_t row) {
  if (row < 0 || row > kLastRunRow || !replayKept[row]) return false;
  // The name is looked up in the session itself; a session played back never opens the file.
  const std::string path = journalPlaying()      ? std::string()
                           : row == kLastRunRow ? std::string(kLastRunReplay)
                                                : replayForPlace(entries, row);
  watchReplay(path);
  return true;
}

bool HighScoreTable::hasLevelAbove199() const {
  for (const HighScoreEntry& e : entries)
    if (e.level > 199) return true;
  return false;
}

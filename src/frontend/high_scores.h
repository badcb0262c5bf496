// SPDX-License-Identifier: MIT
// The table of the 20 best results, its scrambled file "highscores.dat" and the high-score
// screen drawn over the menu.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdio>

constexpr int kHighScoreCount = 20;

struct HighScoreEntry {
  int32_t life = 0;
  int32_t level = 0;
  int32_t score = 0;
};

// Reads the plain text of a table (life, level and score of each entry, as "%i" reads them) into
// entries; a number that cannot be read leaves its field as it was. False when not one was read.
bool readScoreText(FILE* plain, HighScoreEntry (&entries)[kHighScoreCount]);

class HighScoreTable {
 public:
  // An empty table, then the file's content.
  HighScoreTable();

  // Reads "highscores.dat" into the entries (through the working copy "temp.dat").
  void loadScores();
  // Replaces "highscores.dat" by the entries; false, with the old file untouched, on any failure
  // and whenever the file was there but could not be read.
  bool saveScores() const;
  // Inserts a finished game's result if it beats the last entry, and saves the table. Returns the
  // place it took (0 is the best), or -1 when it did not enter the table.
  int32_t offerScore(int32_t score, int32_t level, int32_t life);
  // Shows the result of a practice run (score) on the screen without entering it in the table.
  void showPracticeResult(int32_t score);
  // Shows or hides the screen; hiding also clears the fail banner, the highlight and a practice
  // result.
  void setShown(bool flag);
  // Draws the screen onto the back buffer.
  void drawScores();
  // True when some entry reached a level of 200 or more.
  bool hasLevelAbove199() const;

  // Desktop builds keep replays (replay/kept_replays.h): which rows have one is looked up when the
  // screen opens and when a run's replay has been kept; rows 0..19 are the places, kLastRunRow the
  // last run played. The handheld and browser builds find none.
  static constexpr int32_t kLastRunRow = kHighScoreCount;
  void lookUpReplays();
  // Moves the pick to the next row with a replay, up (-1) or down (1); none picked starts at the top.
  void movePick(int32_t step);
  // The row with a replay under the picture's point (x, y), or -1.
  int32_t rowAt(int32_t x, int32_t y) const;
  // Plays the replay of row in the game (replay/watching.h); false when there is none.
  bool watchRow(int32_t row);
  uint8_t replayKept[kHighScoreCount + 1] = {};
  int32_t picked = -1;

  uint8_t shown = 0;
  HighScoreEntry entries[kHighScoreCount];
  SDL_Surface* tableImage = nullptr;
  SDL_Surface* failImage = nullptr;
  uint8_t failShown = 0;
  int32_t highlightScore = 0;
  // Desktop builds: the screen ends a practice run, whose score is shown and not recorded.
  uint8_t practiceShown = 0;
  int32_t practiceScore = 0;

 private:
  bool imagesLookedUp_ = false;
  bool tableUnreadable_ = false;
};

// SPDX-License-Identifier: MIT
// The menu drawn over the play field: main, settings, level-pack and credits pages, the cursor,
// and the game's three settings (sound, colour-blind labels, console model).
#pragma once
#include <SDL.h>

#include <cstdint>

#include "frontend/list_window.h"

constexpr int kPackSlots = 32;
constexpr int kPackNameSize = 32;
constexpr int kProgressEntries = 64;

// The highest level reached in one pack, by the pack's name.
struct PackProgress {
  char name[kPackNameSize] = {};
  int32_t reached = 0;
};

// Every pack's progress as kept on disk (frontend/progress.h), packs no longer offered included.
struct ProgressTable {
  PackProgress entries[kProgressEntries];
  int32_t count = 0;
  // False when the file on disk could not be read: it is then never written over.
  bool writable = true;
};

class Menu {
 public:
  // Start state (open, main page, sound on, GP2X) and the level-pack list read from disk; desktop
  // builds then take the saved settings (frontend/settings.h) and the console model's periods.
  Menu();

  // Draws the current page onto the back buffer; the renderer calls it while the menu is open.
  void drawMenu();
  // 0 moves the highlight up, 1 down; other values do nothing.
  void moveCursor(int32_t direction);
  // Performs the highlighted item of the current page.
  void activate();
  // The last item the cursor may reach on the current page.
  int32_t lastItem() const;
  // The number of items of the pack page as it stands: the pack list, or the practice page.
  int32_t packPageItems() const;
  // The highest level reached in the pack of slot, clamped to the levels it has now; 0 when it
  // was never played. Always 0 in the handheld build, which keeps no progress.
  int32_t packReached(int32_t slot) const;
  // Closes the practice page back onto the pack list, the chosen pack highlighted.
  void leavePracticePage();
  // The rows of the pack page (pack list or practice page) on its panel.
  ListWindow packWindow() const;
  // Moves the pack page's list as little as needed to bring the cursor's row onto the panel.
  void showCursorRow();
  // Moves the pack page's list by rows (down when positive); a cursor left off the panel moves
  // to the nearest row on it.
  void scrollPackList(int32_t rows);
  // A run has loaded map levelNumber of packName: desktop builds keep it as reached.
  void mapLevelLoaded();
  // How every game ends: the menu opens on its main page, whatever page was left open, with the
  // cursor on "High Scores" and the score screen shown, so choosing that item hides it.
  void showGameEnd();
  // Shows the next credits page (step 1) or the one before (-1); past either end the credits close.
  void turnCreditsPage(int32_t step);
  // The first half of that: the menu open on its main page, the cursor on "High Scores".
  void openOnScoresItem();

  uint8_t open = 1;
  int32_t cursor = 0;
  uint8_t creditsShown = 0;
  uint8_t settingsShown = 0;
  uint8_t wizSystem = 0;
  uint8_t soundOn = 1;
  uint8_t colourBlind = 0;
  uint8_t packPageShown = 0;
  int32_t packItemCount = 0;
  SDL_Surface* menuImage = nullptr;
  SDL_Surface* creditsImages[4] = {};
  SDL_Surface* packListImage = nullptr;
  char packNames[kPackSlots][kPackNameSize] = {};
  int32_t creditsPage = 0;
  // The first row of the pack page's list on its panel, for lists longer than the panel.
  int32_t packListTop = 0;
  // Desktop additions. The pack progress read from disk and each offered pack's number of levels;
  // the pack whose practice page is shown over the pack list (its slot, -1 when none); whether the
  // run under way is a practice run.
  ProgressTable progress;
  int32_t packLevels[kPackSlots] = {};
  int32_t practicePack = -1;
  uint8_t practiceRun = 0;

 private:
  // Desktop builds keep every change of a setting on disk at once, so no way out of the game
  // loses it; the consoles keep nothing.
  void settingChanged() const;

  bool imagesLookedUp_ = false;
};

// The restart penalty for player 0: |(score - levelStartScore) + score / 6|; restartLevel
// subtracts exactly this amount.
int32_t restartPenalty();
// True while the main page offers "Restart Level": a map run still going, its map there.
bool restartOffered();
// Writes the restart item's text ("Restart Level -<penalty>") into out, cut to size bytes.
void restartItemText(char* out, int size);

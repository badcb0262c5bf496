// SPDX-License-Identifier: MIT
// The menu over the play field: its pages (main, settings, credits; the pack page lives in
// level_packs.cpp), the cursor limits, what each item does, and the three settings it holds.
// It never reads input itself; the shell turns buttons, pointer and touch into these calls.
#include "frontend/menu.h"

#include <cstdio>
#include <cstdlib>

#include "core/game.h"
#include "frontend/level_packs.h"
#include "frontend/progress.h"
#include "frontend/settings.h"
#include "levels/map.h"
#include "levels/run.h"
#include "media/font.h"
#include "media/pixels.h"
#include "shell/loop.h"

namespace {
struct MenuItem {
  int x;
  int y;
};

constexpr MenuItem kMainItems[] = {{128, 86}, {136, 100}, {123, 114}, {138, 131}, {128, 146}, {90, 170}};
const char* const kMainTexts[] = {"New Game", "Settings", "High Scores", "Credits", "Quit Game"};
constexpr MenuItem kSettingsItems[] = {{108, 106}, {108, 120}, {108, 134}, {108, 148}};
constexpr int kCreditsPages = 4;

int colourFor(int32_t item, int32_t cursor) { return item == cursor ? Red : Blue; }

#if !MORVANE_HANDHELD
// Desktops say under a page how to leave it, centred in the bottom strip between the level and
// the Menu button, off the field (the player may stand just below the panel).
void drawFooter(const char* text) {
  Game& g = game();
  drawText(g.font, g.backBuffer, 160 - textWidth(g.font, text) / 2, 224, text, White);
}
#endif

}  // namespace

// The restart item exists only in a map run that is still going, and only while its map is there:
// after a pack's last map or a death there is nothing to restart.
bool restartOffered() {
  Game& g = game();
  return g.levelSource == 1 && g.player(0).life > 0 && !g.runEnd.over && currentMapExists();
}

Menu::Menu() {
  readPackList(*this);
#if !MORVANE_HANDHELD
  // Desktop players find the settings as they left them; the consoles start with the defaults.
  loadSettings(*this);
  applySystemPeriods(wizSystem != 0);
  loadProgress(progress);
  countPackLevels(*this);
#endif
}

void Menu::settingChanged() const {
#if !MORVANE_HANDHELD
  saveSettings(*this);
#endif
}

int32_t Menu::packPageItems() const {
  return practicePack >= 0 ? packReached(practicePack) + 1 : packItemCount;
}

int32_t Menu::packReached(int32_t slot) const {
#if MORVANE_HANDHELD
  (void)slot;
  return 0;
#else
  if (slot < 0 || slot >= kPackSlots) return 0;
  return levelReached(progress, packNames[slot], packLevels[slot]);
#endif
}

void Menu::leavePracticePage() {
  if (practicePack < 0) return;
  cursor = practicePack + 1;
  practicePack = -1;
  showCursorRow();
}

ListWindow Menu::packWindow() const { return ListWindow{packPageItems(), packListTop}; }

void Menu::showCursorRow() { packListTop = packWindow().showing(cursor).top; }

void Menu::scrollPackList(int32_t rows) {
  const ListWindow moved = packWindow().scrolledBy(rows);
  if (!moved.scrolls()) return;
  packListTop = moved.top;
  cursor = moved.nearestShown(cursor);
}

void Menu::mapLevelLoaded() {
#if !MORVANE_HANDHELD
  Game& g = game();
  if (noteLevelReached(progress, g.packName.c_str(), g.levelNumber, packNames)) saveProgress(progress);
#endif
}

int32_t restartPenalty() {
  Game& g = game();
  // Widened so that extreme scores cannot overflow on the way; the result is clamped back.
  int64_t score = g.player(0).score;
  int64_t penalty = std::llabs((score - g.levelStartScore) + score / 6);
  return penalty > INT32_MAX ? INT32_MAX : static_cast<int32_t>(penalty);
}

void restartItemText(char* out, int size) {
  if (!out || size <= 0) return;
  std::snprintf(out, static_cast<size_t>(size), "Restart Level -%i", static_cast<int>(restartPenalty()));
}

void Menu::drawMenu() {
  Game& g = game();
  if (!imagesLookedUp_) {
    imagesLookedUp_ = true;
    menuImage = g.images.find("sprites/menu.fif");
    char path[32];
    for (int i = 0; i < kCreditsPages; ++i) {
      std::snprintf(path, sizeof path, "sprites/c%d.fif", i + 1);
      creditsImages[i] = g.images.find(path);
    }
    packListImage = g.images.find("sprites/levelpacks.fif");
  }
  SDL_Surface* dest = g.backBuffer;
  if (creditsShown) {
    if (creditsPage >= 0 && creditsPage < kCreditsPages) drawImage(creditsImages[creditsPage], dest, 40, 40);
#if !MORVANE_HANDHELD
    drawFooter("Right: next page  Left: back");
#endif
    return;
  }
  if (packPageShown) {
    drawPackPage(*this);
    return;
  }
  drawImage(menuImage, dest, 40, 40);
  if (settingsShown) {
    const char* const texts[] = {soundOn ? "Sound: ON" : "Sound: OFF",
                                 colourBlind ? "Colour Blind: ON" : "Colour Blind: OFF",
                                 wizSystem ? "System: WIZ" : "System: GP2X", "Back"};
    for (int i = 0; i < 4; ++i)
      drawText(g.font, dest, kSettingsItems[i].x, kSettingsItems[i].y, texts[i], colourFor(i, cursor));
    return;
  }
  for (int i = 0; i < 5; ++i) drawText(g.font, dest, kMainItems[i].x, kMainItems[i].y, kMainTexts[i], colourFor(i, cursor));
  if (restartOffered()) {
    char text[40];
    restartItemText(text, sizeof text);
    drawText(g.font, dest, kMainItems[5].x, kMainItems[5].y, text, colourFor(5, cursor));
  }
}

int32_t Menu::lastItem() const {
  if (packPageShown) return packPageItems() - 1;
  if (settingsShown) return 3;
  // The restart item can be reached in every map run, even while it is hidden for a dead player.
  return game().levelSource == 1 ? 5 : 4;
}

void Menu::moveCursor(int32_t direction) {
  if (game().highScores.shown || creditsShown) return;
  if (direction == 0) {
    if (cursor >= 1) --cursor;
  } else if (direction == 1) {
    if (cursor + 1 <= lastItem()) ++cursor;
  }
  if (packPageShown) showCursorRow();
}

void Menu::turnCreditsPage(int32_t step) {
  creditsPage += step;
  if (creditsPage < 0 || creditsPage >= kCreditsPages) {
    creditsPage = 0;
    creditsShown = 0;
  }
}

void Menu::showGameEnd() {
  openOnScoresItem();
  game().highScores.setShown(true);
}

void Menu::openOnScoresItem() {
  // A page left open would take the button meant for "High Scores" (the pack page would even
  // start a pack under the scores), and the screen could then never be hidden.
  packPageShown = 0;
  practicePack = -1;
  settingsShown = 0;
  creditsShown = 0;
  creditsPage = 0;
  cursor = 2;
  open = 1;
}

void Menu::activate() {
  if (packPageShown) {
    selectPack(*this);
    return;
  }
  if (settingsShown) {
    switch (cursor) {
      case 0:
        soundOn = !soundOn;
        settingChanged();
        break;
      case 1:
        colourBlind = !colourBlind;
        settingChanged();
        break;
      case 2:
        wizSystem = !wizSystem;
        applySystemPeriods(wizSystem != 0);
        settingChanged();
        break;
      case 3:
        settingsShown = 0;
        cursor = 1;
        break;
      default:
        break;
    }
    return;
  }
  Game& g = game();
  switch (cursor) {
    case 0:
      packPageShown = 1;
      showCursorRow();
      break;
    case 1:
      settingsShown = 1;
      cursor = 0;
      break;
    case 2:
      g.highScores.setShown(!g.highScores.shown);
      break;
    case 3:
      if (!creditsShown)
        creditsShown = 1;
      else
        turnCreditsPage(1);
      break;
    case 5:
      // Closed first: a map that has gone missing ends the pack and reopens the menu on the scores.
      if (restartOffered()) {
        open = 0;
        restartLevel();
      }
      break;
    default:  // 4, "Quit Game": the shell has already asked the loop to end
      break;
  }
}

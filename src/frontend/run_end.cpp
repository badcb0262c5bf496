// SPDX-License-Identifier: MIT
// The end-of-run screen: "Game Over", "<pack> complete" or "No maps found", the pack and level, what took the last
// of the life, the score and its place in the table, drawn in the menu's panel.
#include "frontend/run_end.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "media/font.h"
#include "media/pixels.h"

namespace {
// The panel's inset, where the lines go: screen columns 84..236, first line at row 86.
constexpr int kInsetLeft = 84;
constexpr int kInsetRight = 236;
constexpr int kFirstLine = 86;
constexpr int kLinePitch = 13;

void drawCentred(int line, const char* text, int colour) {
  Game& g = game();
  char fitted[80];
  std::snprintf(fitted, sizeof fitted, "%s", text);
  fitText(g.font, fitted, sizeof fitted, kInsetRight - kInsetLeft);
  const int x = (kInsetLeft + kInsetRight - textWidth(g.font, fitted)) / 2;
  drawText(g.font, g.backBuffer, x, kFirstLine + kLinePitch * line, fitted, colour);
}
}  // namespace

// Leaves shown and shownAt alone. A null packName is stored as an empty name, which drawRunEnd
// takes for random levels; a name too long for pack is cut.
void RunEndScreen::record(RunEndKind how, const char* packName, int32_t lastLevel, int32_t finalScore,
                          int32_t tablePlace, int32_t loss, bool practiceRun) {
  over = 1;
  kind = how;
  std::snprintf(pack, sizeof pack, "%s", packName ? packName : "");
  level = lastLevel;
  score = finalScore;
  place = tablePlace;
  lifeLoss = loss;
  practice = practiceRun ? 1 : 0;
}

void RunEndScreen::drawRunEnd() {
  Game& g = game();
  // The panel goes first, or it would cover the lines.
  drawImage(g.images.find("sprites/menu.fif"), g.backBuffer, 40, 40);
  char text[80];
  // Returns early, so no level, score or place appears for a pack that never started.
  if (kind == RunEndPackHasNoMaps) {
    drawCentred(0, "No maps found", Red);
    std::snprintf(text, sizeof text, "%s Levels", pack);
    drawCentred(1, text, Blue);
    drawCentred(3, "The maps folder has", White);
    std::snprintf(text, sizeof text, "no %s1.mrl", pack);
    drawCentred(4, text, White);
    drawCentred(7, "Return or click: scores", Grey);
    return;
  }
  if (kind == RunEndPackComplete) {
    std::snprintf(text, sizeof text, "%s complete", pack);
    drawCentred(0, text, Green);
  } else {
    drawCentred(0, "Game Over", Red);
  }
  if (pack[0])
    std::snprintf(text, sizeof text, "%s Levels", pack);
  else
    std::snprintf(text, sizeof text, "Random Levels");
  drawCentred(1, text, Blue);
  std::snprintf(text, sizeof text, "Level %d", static_cast<int>(level));
  drawCentred(2, text, Blue);
  if (kind == RunEndDeath && lifeLoss == LifeLossPurpleMushroom) drawCentred(3, "A purple mushroom took", White);
  if (kind == RunEndDeath && lifeLoss == LifeLossStrike) drawCentred(3, "A butterfly strike took", White);
  if (kind == RunEndDeath && lifeLoss != LifeLossUnknown) drawCentred(4, "the last of your life", White);
  std::snprintf(text, sizeof text, "Score: %d", static_cast<int>(score));
  drawCentred(5, text, Blue);
  // Practice is tested before place, whatever place holds. Places count from 0, so 4 reads "Place
  // 5 in the table".
  if (practice)
    std::snprintf(text, sizeof text, "Practice: not recorded");
  else if (place == 0)
    std::snprintf(text, sizeof text, "New best");
  else if (place > 0)
    std::snprintf(text, sizeof text, "Place %d in the table", static_cast<int>(place + 1));
  else
    std::snprintf(text, sizeof text, "not in the table");
  // Practice is checked again so that a place of 0 does not turn its message green.
  drawCentred(6, text, place == 0 && !practice ? Green : White);
  drawCentred(7, "Return or click: scores", Grey);
}

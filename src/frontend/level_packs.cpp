// SPDX-License-Identifier: MIT
// The level-pack list "levelpacks.txt" and the menu's level-pack page, with the practice page of
// desktop builds. Pack names end up inside map file paths ("maps/<name><n>.mrl"), so only names
// that stay inside "maps/" are accepted.
#include "frontend/level_packs.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "frontend/menu.h"
#include "levels/map.h"
#include "levels/run.h"
#include "media/font.h"
#include "media/pixels.h"
#include "util/words.h"

namespace {
// A name that could lead out of "maps/" or hide as a dot file is refused, and so is one holding a
// zero byte, which would cut its map paths (and its slot) short.
bool safePackName(const char* name, int length) {
  if (name[0] == '.' || std::strlen(name) != static_cast<size_t>(length)) return false;
  return std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr;
}

// Counting stops here: no pack is that long, and start-up stays quick whatever "maps/" holds.
constexpr int32_t kMaxPackLevels = 999;
// The progress column: right-aligned to the panel's inner edge.
constexpr int kProgressRight = 248;
// The names' column.
constexpr int kListLeft = 108;

constexpr int kRowPitch = 14;
// The middle of the panel's inner column, where the marks for rows out of sight go.
constexpr int kListMiddle = 177;

int rowY(int slot) { return 40 + kRowPitch * slot; }

// "4 of 10" in the row's colour while levels remain; "all 10" in green once every one was
// reached, on the row at y. Returns the column where the mark begins.
int drawProgress(int y, int32_t reached, int32_t levels, int rowColour) {
  char text[32];
  const bool all = reached >= levels;
  if (all)
    std::snprintf(text, sizeof text, "all %d", static_cast<int>(levels));
  else
    std::snprintf(text, sizeof text, "%d of %d", static_cast<int>(reached), static_cast<int>(levels));
  Game& g = game();
  const int left = kProgressRight - textWidth(g.font, text);
  drawText(g.font, g.backBuffer, left, y, text, all ? Green : rowColour);
  return left;
}

// A row of the pack list at y: "Random Levels" (item 0) or a pack, on desktops with its progress.
void drawPackRow(const Menu& menu, int32_t item, int y) {
  Game& g = game();
  const int colour = menu.cursor == item ? Red : Blue;
  if (item == 0) {
    drawText(g.font, g.backBuffer, kListLeft, y, "Random Levels", colour);
    return;
  }
  const int32_t slot = item - 1;
  int nameRight = kProgressRight;
  // The mark first: the name keeps at least a blank's width from it and gives way when long.
  if (const int32_t reached = menu.packReached(slot))
    nameRight = drawProgress(y, reached, menu.packLevels[slot], colour) - textWidth(g.font, " ");
  char text[kPackNameSize + 8];
  std::snprintf(text, sizeof text, "%s Levels", menu.packNames[slot]);
  fitText(g.font, text, sizeof text, nameRight - kListLeft);
  drawText(g.font, g.backBuffer, kListLeft, y, text, colour);
}

// A row of the practice page at y: the pack's full run (item 0) or practice from level item.
void drawPracticeRow(const Menu& menu, int32_t item, int y) {
  Game& g = game();
  char text[kPackNameSize + 16];
  if (item == 0) {
    std::snprintf(text, sizeof text, "%s Full Run", menu.packNames[menu.practicePack]);
    fitText(g.font, text, sizeof text, kProgressRight - kListLeft);
  } else {
    std::snprintf(text, sizeof text, "Practice Level %d", static_cast<int>(item));
  }
  drawText(g.font, g.backBuffer, kListLeft, y, text, menu.cursor == item ? Red : Blue);
}

// The mark for rows out of sight: an arrow in the middle of the row at y, pointing their way.
void drawMoreMark(int y, bool above) {
  for (int step = 0; step < 5; ++step) {
    const int halfWidth = above ? step : 4 - step;
    fillBox(game().backBuffer, kListMiddle - halfWidth, y + 2 + step, 2 * halfWidth + 1, 1, 255, 255, 255);
  }
}

// Starts a random run (slot -1) or the pack of slot at level: its full run from level 1, or a
// practice run, which records nothing in the score table.
void startRun(Menu& menu, int32_t slot, int32_t level, bool practice) {
  // The menu closes before the run starts: a pack without its first map ends at once and
  // reopens the menu on the score screen, which must stay reachable.
  menu.open = 0;
  menu.packPageShown = 0;
  startNewGame();
  menu.practiceRun = practice ? 1 : 0;
  if (slot < 0) return;
  game().packName = menu.packNames[slot];
  game().levelNumber = level;
  loadMapLevel();
}
}  // namespace

void readPackList(Menu& menu) {
  menu.packItemCount = 0;
  std::memset(menu.packNames, 0, sizeof menu.packNames);
  FILE* file = std::fopen("levelpacks.txt", "r");
  if (!file) return;
  int count = 0;
  char word[kPackNameSize];
  int length;
  // A name too long for its slot is skipped whole.
  while (count < kPackSlots && (length = readWord(file, word, kPackNameSize - 1)) >= 0) {
    if (length > kPackNameSize - 1 || !safePackName(word, length)) continue;
    std::memcpy(menu.packNames[count], word, sizeof word);
    ++count;
  }
  std::fclose(file);
  menu.packItemCount = count + 1;  // "Random Levels" comes first
}

void countPackLevels(Menu& menu) {
  for (int i = 0; i < kPackSlots; ++i) {
    int32_t levels = 0;
    while (menu.packNames[i][0] && levels < kMaxPackLevels && mapExists(menu.packNames[i], levels + 1)) ++levels;
    menu.packLevels[i] = levels;
  }
}

void drawPackPage(Menu& menu) {
  drawImage(menu.packListImage, game().backBuffer, 60, 10);
  ListWindow window = menu.packWindow();
  // Without a pack list the page still offers "Random Levels".
  if (window.count < 1) window.count = 1;
  for (int32_t slot = 0; slot < kListSlots; ++slot) {
    const int32_t item = window.itemInSlot(slot);
    if (item == kSlotMoreAbove || item == kSlotMoreBelow)
      drawMoreMark(rowY(slot), item == kSlotMoreAbove);
    else if (item >= 0 && menu.practicePack >= 0)
      drawPracticeRow(menu, item, rowY(slot));
    else if (item >= 0)
      drawPackRow(menu, item, rowY(slot));
  }
}

int32_t packItemAt(const Menu& menu, int32_t y) {
#if MORVANE_HANDHELD
  constexpr int32_t kZonePitch = 15;
#else
  constexpr int32_t kZonePitch = kRowPitch;
#endif
  const ListWindow window = menu.packWindow();
  for (int32_t slot = 0; slot < kListSlots; ++slot)
    if (y >= 41 + kZonePitch * slot && y <= 51 + kZonePitch * slot) return window.itemInSlot(slot);
  return kSlotEmpty;
}

void selectPack(Menu& menu) {
  const int32_t item = menu.cursor;
  if (menu.practicePack >= 0) {
    const int32_t slot = menu.practicePack;
    if (item < 0 || item > menu.packReached(slot)) return;
    // The pack list keeps its cursor on the pack, as after choosing it directly.
    menu.leavePracticePage();
    startRun(menu, slot, item == 0 ? 1 : item, item > 0);
    return;
  }
  if (item < 0 || item >= kPackSlots + 1) return;
  if (item > 0 && menu.packNames[item - 1][0] == '\0') return;
  if (item > 0 && menu.packReached(item - 1) > 0) {
    menu.practicePack = item - 1;
    menu.cursor = 0;
    menu.showCursorRow();
    return;
  }
  startRun(menu, item - 1, 1, false);
}

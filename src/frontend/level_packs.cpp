// The level-pack list "levelpacks.txt" and the menu's level-pack page. Pack names end up inside
// map file paths ("maps/<name><n>.mrl"), so only names that stay inside "maps/" are accepted.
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

void drawPackPage(Menu& menu) {
  Game& g = game();
  drawImage(menu.packListImage, g.backBuffer, 60, 10);
  drawText(g.font, g.backBuffer, 108, 40, "Random Levels", menu.cursor == 0 ? Red : Blue);
  // No scrolling: rows past the fourteenth fall below the screen but stay selectable.
  char text[kPackNameSize + 8];
  for (int i = 0; i < kPackSlots && menu.packNames[i][0]; ++i) {
    std::snprintf(text, sizeof text, "%s Levels", menu.packNames[i]);
    drawText(g.font, g.backBuffer, 108, 40 + 14 * (i + 1), text, menu.cursor == i + 1 ? Red : Blue);
  }
}

void selectPack(Menu& menu) {
  int32_t item = menu.cursor;
  if (item < 0 || item >= kPackSlots + 1) return;
  if (item > 0 && menu.packNames[item - 1][0] == '\0') return;
  // The menu closes before the run starts: a pack without its first map ends at once and
  // reopens the menu on the score screen, which must stay reachable.
  menu.open = 0;
  menu.packPageShown = 0;
  startNewGame();
  if (item > 0) {
    game().packName = menu.packNames[item - 1];
    loadMapLevel();
  }
}

// SPDX-License-Identifier: MIT
// Fuzzes the level-pack list: the bytes are "levelpacks.txt", read into the menu and drawn on
// the level-pack page. Every accepted name must be usable inside "maps/".
#include <cstring>

#include "core/game.h"
#include "frontend/level_packs.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!writeInputFile("levelpacks.txt", data, size)) return 0;
  Menu& menu = fuzzGame().menu;
  readPackList(menu);
  fuzzAssert(menu.packItemCount >= 1 && menu.packItemCount <= kPackSlots + 1, "the item count fits the slots");
  for (int i = 0; i < kPackSlots; ++i) {
    const char* name = menu.packNames[i];
    fuzzAssert(std::memchr(name, 0, kPackNameSize) != nullptr, "every slot is terminated");
    const bool used = i < menu.packItemCount - 1;
    fuzzAssert(used == (name[0] != '\0'), "the slots in use are the leading ones");
    fuzzAssert(!std::strchr(name, '/') && name[0] != '.', "a name stays inside maps/");
  }
  menu.packPageShown = 1;
  menu.cursor = menu.packItemCount - 1;
  drawPackPage(menu);
  return 0;
}

// SPDX-License-Identifier: MIT
// Fuzzes the settings file: the bytes are "settings.txt", read into the menu; every setting comes
// out as on or off, and what a save then writes reads back as the same settings.
#include "core/game.h"
#include "frontend/settings.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!writeInputFile("settings.txt", data, size)) return 0;
  Menu& menu = fuzzGame().menu;
  menu.soundOn = 1;
  menu.colourBlind = 0;
  menu.wizSystem = 0;
  loadSettings(menu);
  const int read[] = {menu.soundOn, menu.colourBlind, menu.wizSystem};
  for (int flag : read) fuzzAssert(flag == 0 || flag == 1, "every setting is on or off");
  fuzzAssert(saveSettings(menu), "the settings can be saved");
  menu.soundOn = !menu.soundOn;
  menu.colourBlind = !menu.colourBlind;
  menu.wizSystem = !menu.wizSystem;
  loadSettings(menu);
  fuzzAssert(menu.soundOn == read[0] && menu.colourBlind == read[1] && menu.wizSystem == read[2],
             "a saved file reads back as the same settings");
  return 0;
}

// SPDX-License-Identifier: MIT
// Fuzzes the touch panel's records: the first byte picks the menu page, the rest is a stream of
// 16-byte records read one per drained event, as the loop does, with calibration from the first.
#include <algorithm>

#include "core/game.h"
#include "fuzz/support/fuzz_support.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "shell/touch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  touchDevicePath = "touch";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Game& g = fuzzGame();
  resetLoopState();
  touchSample = TouchSample();
  Menu& menu = g.menu;
  menu.open = data[0] & 1;
  menu.settingsShown = (data[0] >> 1) & 1;
  menu.packPageShown = (data[0] >> 2) & 1;
  menu.cursor = 0;
  g.highScores.shown = (data[0] >> 3) & 1;
  for (size_t at = 1; at < size; at += 16) {
    if (!writeInputFile("touch", data + at, std::min<size_t>(16, size - at))) return 0;
    handleTouchSample();
    // An empty pack page still highlights "Random Levels".
    fuzzAssert(menu.cursor >= 0 && menu.cursor <= std::max(0, menu.lastItem()), "the cursor stays on the page");
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// Fuzzes the map reader through loadMapLevel on a real game record: the bytes are a plain map
// text, scrambled into "maps/fuzz1.mrl" as the kit packs one, and loaded as level 1 of the pack
// "fuzz". The field must come out consistent and the working file "temp.dat" empty.
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "core/game.h"
#include "fuzz/support/fuzz_support.h"
#include "levels/hint.h"
#include "levels/map.h"
#include "levels/scramble.h"
#include "soak/field_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  mkdir("maps", 0755);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> stored(data, data + size);
  scrambleBytes(stored.data(), stored.size(), MORVANE_MAP_SCRAMBLE_KEY);
  if (!writeInputFile("maps/fuzz1.mrl", stored.data(), stored.size())) return 0;
  Game& g = fuzzGame();
  g.packName = "fuzz";
  g.levelNumber = 1;
  loadMapLevel();
  fuzzAssert(fieldProblem().empty(), fieldProblem().c_str());
  fuzzAssert(std::memchr(g.levelHint, 0, kHintSize) != nullptr, "the hint is terminated");
  for (const auto& line : hintLines)
    fuzzAssert(std::strlen(line) <= 35, "a hint line fits the screen");
  struct stat work {};
  fuzzAssert(stat("temp.dat", &work) != 0 || work.st_size == 0, "the working file is left empty");
  return 0;
}

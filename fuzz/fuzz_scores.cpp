// SPDX-License-Identifier: MIT
// Fuzzes the score table's reader: the bytes are the plain table text, scrambled into
// "highscores.dat" as the game writes it, loaded, drawn, and offered a result (which saves it).
#include <sys/stat.h>

#include <vector>

#include "core/game.h"
#include "fuzz/support/fuzz_support.h"
#include "levels/scramble.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> stored(data, data + size);
  scrambleBytes(stored.data(), stored.size(), MORVANE_SCORE_SCRAMBLE_KEY);
  if (!writeInputFile("highscores.dat", stored.data(), stored.size())) return 0;
  HighScoreTable& table = fuzzGame().highScores;
  table.loadScores();
  table.hasLevelAbove199();
  table.drawScores();
  table.offerScore(1000, 3, 20);
  table.drawScores();
  struct stat work {};
  fuzzAssert(stat("temp.dat", &work) != 0 || work.st_size == 0, "the working file is left empty");
  return 0;
}

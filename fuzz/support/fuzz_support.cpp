// SPDX-License-Identifier: MIT
// Scratch directory, input files and the game record shared by the fuzz targets.
#include "fuzz/support/fuzz_support.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/game.h"

namespace {
char scratch[64] = {};
std::unique_ptr<Game> theGame;

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

void removeScratch() {
  theGame.reset();
  if (scratch[0] && chdir("/") == 0) nftw(scratch, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}
}  // namespace

void enterScratchDirectory() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Every run writes and reads a few files: memory is far faster than a disk here.
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::snprintf(scratch, sizeof scratch, "%s/morvane-fuzz-XXXXXX", base);
  if (!mkdtemp(scratch) || chdir(scratch) != 0) {
    std::perror("morvane fuzz: scratch directory");
    std::abort();
  }
  std::atexit(removeScratch);
}

bool writeInputFile(const char* path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

Game& fuzzGame() {
  if (!theGame) theGame = std::make_unique<Game>();
  return *theGame;
}

void fuzzAssert(bool rule, const char* message) {
  if (rule) return;
  std::fprintf(stderr, "morvane fuzz: broken rule: %s\n", message);
  std::abort();
}

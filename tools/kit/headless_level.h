// Opening a level for headless play (the kit's run and solve): a scratch working directory, so
// the game's working files never land beside the designer's, and LEVEL read as the game reads it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "shell/headless.h"

// A fresh temporary working directory; once entered, the old working directory is restored and
// the temporary one removed when it goes out of scope.
class ScratchDir {
 public:
  ScratchDir() = default;
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  // Makes the directory and changes into it. False when it could not (nothing changed then).
  bool enter();

 private:
  std::string path_;
  std::string oldDir_;
};

// Starts a headless run of level: the word "random" for a random level, a file ending in ".mrl"
// for a scrambled map, any other file for a plain map text. The file is read, scratch is entered,
// and the map is copied into it, scrambled, as map 1 of a pack and loaded by the game's loader. False with a one-line reason in
// error (naming level) for a file that cannot be read, is not map text, or has no player.
bool startHeadlessLevel(const std::string& level, uint32_t seed, bool wiz, ScratchDir& scratch,
                        std::unique_ptr<HeadlessRun>& run, std::string& error);

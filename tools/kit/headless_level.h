// SPDX-License-Identifier: MIT
// Opening a level for headless play (the kit's run and solve): a scratch working directory, so
// the game's working files never land beside the designer's, and LEVEL read as the game reads it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "shell/headless.h"

// A fresh temporary working directory (under TMPDIR, else /tmp); once entered, the old working
// directory is restored and the temporary one removed when it goes out of scope.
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

// What a player carries into a level from the levels before it; a pack's first level starts
// with these.
struct CarriedIn {
  int32_t life = 100;
  int32_t score = 0;
};

// Reads the --life N and --score N options of run and solve: true when option is one of them
// (error set for a bad value), false for any other option.
bool carriedOption(const std::string& option, const char* value, CarriedIn& carried, std::string& error);

// Starts a headless run of level: the word "random" for a random level, a file ending in ".mrl"
// for a scrambled map, any other file for a picture or a plain map text (a picture plays as its
// map text). The file is read, scratch is entered, and the map is copied into it, scrambled, as
// map 1 of a pack and loaded by the game's loader, with the player holding carried's life and
// score. False with a one-line reason in error
// (naming level) for a file that cannot be read, is not map text, is a picture with an error (its
// line named), or has no player.
bool startHeadlessLevel(const std::string& level, uint32_t seed, bool wiz, const CarriedIn& carried,
                        ScratchDir& scratch, std::unique_ptr<HeadlessRun>& run, std::string& error);

// SPDX-License-Identifier: MIT
// Fuzzes the sound player's way in: the bytes are a WAV file, checked by the game and, when
// accepted, loaded and converted by SDL exactly as a played sound is.
#include <SDL.h>

#include "fuzz/support/fuzz_support.h"
#include "media/sound.h"

namespace {
SoundPlayer* player = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  player = new SoundPlayer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SDL_RWops* memory = SDL_RWFromConstMem(data, static_cast<int>(size));
  const bool accepted = isPlainPcmWav(memory);
  SDL_RWclose(memory);
  if (!writeInputFile("s.wav", data, size)) return 0;
  const Uint8* before = player->currentSound();
  player->play("s.wav");
  if (!accepted) fuzzAssert(player->currentSound() == before, "a refused file never becomes the sound");
  fuzzAssert(player->position() <= player->length(), "the voice stays inside its sound");
  return 0;
}

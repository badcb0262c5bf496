// SPDX-License-Identifier: MIT
// Fuzzes the image loader: the bytes are an image file, inflated through its side file, parsed
// and turned into a surface. The side file must be left empty whatever the bytes held.
#include <sys/stat.h>

#include "fuzz/support/fuzz_support.h"
#include "media/fif.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!writeInputFile("f.fif", data, size)) return 0;
  SDL_Surface* surface = nullptr;
  if (loadFifImage("f.fif", &surface)) {
    fuzzAssert(surface && surface->w >= 1 && surface->h >= 1 && surface->w <= kMaxImageSide &&
                   surface->h <= kMaxImageSide,
               "a loaded image has a sane size");
    SDL_FreeSurface(surface);
  } else {
    fuzzAssert(surface == nullptr, "a refused image leaves the out-parameter alone");
  }
  struct stat side {};
  fuzzAssert(stat("f.fif.un", &side) != 0 || side.st_size == 0, "the side file is left empty");
  return 0;
}

// SPDX-License-Identifier: MIT
// Fuzzes the level picture reader of the kit and the editor: the bytes are a picture. A picture
// that reads must be one the kit can write again, and the picture it writes must read back as the
// same level; one that does not read is refused with one line.
#include <string>

#include "editor/editor_model.h"
#include "fuzz/support/fuzz_support.h"
#include "level_source.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LevelSource level, back;
  std::string error;
  if (!readPicture(text, level, error)) {
    fuzzAssert(!error.empty() && error.find('\n') == std::string::npos, "a refusal is one line");
    return 0;
  }
  fuzzAssert(pictureProblem(level).empty(), "a picture that reads can be written again");
  fuzzAssert(readPicture(writePicture(level), back, error), "a written picture reads");
  fuzzAssert(sameLevel(level, back), "a written picture reads back as the same level");
  return 0;
}

// SPDX-License-Identifier: MIT
// Fuzzes the pack progress file: the bytes are "progress.txt", read into a table whose entries
// must all be usable (a named pack, a level from 1, each pack once); a file the game may write
// over is saved and must read back as the same table.
#include <cstring>

#include "frontend/progress.h"
#include "fuzz/support/fuzz_support.h"

namespace {
bool sameTable(const ProgressTable& a, const ProgressTable& b) {
  if (a.count != b.count) return false;
  for (int i = 0; i < a.count; ++i)
    if (std::strcmp(a.entries[i].name, b.entries[i].name) != 0 || a.entries[i].reached != b.entries[i].reached)
      return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!writeInputFile("progress.txt", data, size)) return 0;
  static ProgressTable table, back;
  loadProgress(table);
  fuzzAssert(table.count >= 0 && table.count <= kProgressEntries, "the entries fit the table");
  for (int i = 0; i < table.count; ++i) {
    const PackProgress& e = table.entries[i];
    fuzzAssert(std::memchr(e.name, 0, kPackNameSize) != nullptr && e.name[0] != '\0', "every entry names a pack");
    fuzzAssert(e.reached >= 1 && e.reached <= 99999, "every entry holds a level");
    for (int j = 0; j < i; ++j) fuzzAssert(std::strcmp(table.entries[j].name, e.name) != 0, "each pack once");
  }
  if (!table.writable) return 0;
  fuzzAssert(saveProgress(table), "a readable file can be saved");
  loadProgress(back);
  fuzzAssert(sameTable(table, back), "a saved table reads back as itself");
  return 0;
}

// SPDX-License-Identifier: MIT
// Fuzzes the replay reader: the bytes are a replay file. Whatever it accepts must be within the
// limits it promises, name only the game's own files, and encode back to a file it reads again the
// same; its journal must count through or stop cleanly.
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "replay/replay_file.h"
#include "util/journal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Replay replay;
  std::string error;
  if (!decodeReplay(bytes, replay, error)) {
    fuzzAssert(!error.empty() && error.find('\n') == std::string::npos, "a refusal is one line");
    return 0;
  }
  fuzzAssert(replay.savedFiles.size() <= kMaxSavedFiles, "at most the saved files promised");
  for (const SavedFile& f : replay.savedFiles) {
    bool known = false;
    for (const char* name : kSavedFileNames) known = known || f.name == name;
    fuzzAssert(known && f.bytes.size() <= kMaxSavedFileBytes, "saved files are the game's own, within their limit");
  }
  JournalCounts counts;
  countJournal(replay.journal, counts);
  std::string again;
  fuzzAssert(encodeReplay(replay, again, error), "an accepted replay can be written again");
  Replay reread;
  fuzzAssert(decodeReplay(again, reread, error) && reread.journal == replay.journal && reread.ending == replay.ending,
             "a written replay reads back the same");
  return 0;
}

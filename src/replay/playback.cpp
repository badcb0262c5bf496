// SPDX-License-Identifier: MIT
// Playing a replay: the program's start-up state restored by hand (generator, loop, pointer,
// run globals), the static objects of a real start built afresh in the same order, and the loop
// run pass by pass, the waits between passes included, as runGame runs it.
#include "replay/playback.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/game.h"
#include "levels/hint.h"
#include "levels/run.h"
#include "player/path_search.h"
#include "replay/session.h"
#include "shell/gamepad.h"
#include "shell/loop.h"
#include "shell/pointer.h"
#include "shell/touch.h"
#include "util/clock.h"
#include "util/journal.h"
#include "util/random.h"

namespace fs = std::filesystem;

bool placeReplayFiles(const Replay& replay, const std::string& dir) {
  for (const char* name : kSavedFileNames) std::remove((dir + "/" + name).c_str());
  for (const SavedFile& f : replay.savedFiles) {
    // Names were checked against the game's own when the file was read; none comes from elsewhere.
    FILE* file = std::fopen((dir + "/" + f.name).c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(f.bytes.data(), 1, f.bytes.size(), file) == f.bytes.size();
    if (std::fclose(file) != 0 || !written) return false;
  }
  return true;
}

std::string makeReplayScratch(const Replay& replay, const std::string& dataDir) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/morvane-replay-XXXXXX";
  if (!mkdtemp(&dir[0])) return "";
  std::error_code failed;
  for (const char* entry : {"levelpacks.txt", "maps", "sprites"}) {
    const fs::path from = fs::path(dataDir) / entry;
    if (fs::exists(from, failed)) fs::copy(from, fs::path(dir) / entry, fs::copy_options::recursive, failed);
    if (failed) break;
  }
  if (failed || !placeReplayFiles(replay, dir)) {
    removeReplayScratch(dir);
    return "";
  }
  return dir;
}

void removeReplayScratch(const std::string& dir) {
  std::error_code ignored;
  if (!dir.empty()) fs::remove_all(dir, ignored);
}

void restoreStartUpState() {
  // The generator as a fresh process has it (the C library starts as if seeded with 1).
  std::srand(1);
  resetEntropyState();
  firstSetupFlag = true;
  std::memset(hintLines, 0, sizeof hintLines);
  resetPointer();
  touchSample = TouchSample();
  lastTickTime = lastRenderTime = 0;
  lastPathTime = 0;
}

void useRecordedSettings(const Replay& replay) {
  busyLoop = replay.busyLoop != 0;
  padLayout = replay.padLayout ? PadLayout::GameController : PadLayout::Linux;
}

PlaybackResult playReplay(const Replay& replay, const std::function<void(uint32_t, SDL_Surface*)>& afterFrame) {
  restoreStartUpState();
  const bool oldBusyLoop = busyLoop;
  const PadLayout oldPadLayout = padLayout;
  useRecordedSettings(replay);

  startPlayback(replay.journal);
  PlaybackResult result;
  {
    auto search = std::make_unique<PathSearch>();
    auto record = std::make_unique<Game>();
    resetLoopState();
    LoopState& state = loopState();
    while (!journalEnded()) {
      const uint32_t framesBefore = state.framesRun;
      loopPass();
      if (state.framesRun != framesBefore) {
        ++result.frames;
        if (afterFrame) afterFrame(result.frames, record->backBuffer);
      }
      if (state.quitRequested) break;
      if (!busyLoop) sleepMs(msUntilNextDue());
    }
    result.ending = currentEnding();
    result.outOfStep = journalOutOfStep();
  }
  stopJournal();
  busyLoop = oldBusyLoop;
  padLayout = oldPadLayout;
  return result;
}

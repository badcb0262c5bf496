// SPDX-License-Identifier: MIT
// The session's recording: what the replay header needs from the start of the session (the
// player's files, the data checksum) and from the game record when a replay is made.
#include "replay/session.h"

#include "core/game.h"
#include "shell/gamepad.h"
#include "shell/loop.h"
#include "util/journal.h"

namespace {
std::vector<SavedFile> startFiles;
uint32_t startChecksum = 0;
}  // namespace

void beginSessionRecording() {
#if !MORVANE_HANDHELD
  startFiles = readSavedFiles(".");
  startChecksum = dataChecksum(".");
  startRecording();
#endif
}

bool sessionRecorded() { return journalMode() == JournalMode::Recording; }

ReplayEnding currentEnding() {
  ReplayEnding e;
  e.ticks = loopState().ticksRun;
  if (!haveGame()) return e;
  Game& g = game();
  e.level = g.levelNumber;
  e.life = g.player(0).life;
  e.score = g.player(0).score;
  if (g.runEnd.over) e.how = g.runEnd.kind == RunEndDeath ? EndDeath : EndPackComplete;
  return e;
}

Replay sessionReplay(uint8_t kind, const std::string& pack, int32_t startLevel, const ReplayEnding& ending) {
  Replay r;
  r.gameVersion = gameVersion();
  r.dataChecksum = startChecksum;
  r.platform = thisPlatform();
  r.wiz = haveGame() && game().menu.wizSystem ? 1 : 0;
  r.busyLoop = busyLoop ? 1 : 0;
  r.padLayout = padLayout == PadLayout::GameController ? 1 : 0;
  r.kind = kind;
  r.pack = pack;
  r.startLevel = startLevel;
  r.ending = ending;
  r.savedFiles = startFiles;
  r.journal = journalBytes();
  return r;
}

bool writeSessionRecording(const std::string& path, std::string& error) {
  if (journalMode() == JournalMode::Off && journalBytes().empty()) {
    error = "nothing was recorded";
    return false;
  }
  return writeReplay(path, sessionReplay(KindSession, "", 0, currentEnding()), error);
}

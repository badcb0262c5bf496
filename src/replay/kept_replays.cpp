// SPDX-License-Identifier: MIT
// Keeping run replays with the scores: the index of the table's replays, shifted as a new result
// enters the table, and the replays of entries that fell off removed. Every name is
// "run-NUMBER.mvr" with a number this file chose; an index line naming anything else is ignored.
#include "replay/kept_replays.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "frontend/run_end.h"
#include "replay/session.h"
#include "shell/loop.h"
#include "util/journal.h"
#include "util/safe_file.h"
#include "util/text_file.h"

namespace {
struct Link {
  HighScoreEntry entry;
  uint32_t number = 0;  // 0: no replay
};

struct PendingRun {
  uint8_t kind = KindRandomRun;
  std::string pack;
  int32_t startLevel = 1;
  bool ended = false;
  int32_t place = kNotInTable;
  uint32_t framesAtEnd = 0;
};
PendingRun run;

std::string runName(uint32_t number) { return "run-" + std::to_string(number) + ".mvr"; }
std::string runPath(uint32_t number) { return std::string(kReplayFolder) + "/" + runName(number); }

// "run-NUMBER.mvr" into its number; 0 for any other name.
uint32_t numberOfName(const char* name, size_t length) {
  if (length < 9 || length > 18 || std::strncmp(name, "run-", 4) != 0 ||
      std::strncmp(name + length - 4, ".mvr", 4) != 0)
    return 0;
  uint32_t number = 0;
  for (size_t i = 4; i < length - 4; ++i) {
    if (name[i] < '0' || name[i] > '9' || number > 400000000u) return 0;
    number = number * 10 + static_cast<uint32_t>(name[i] - '0');
  }
  return number;
}

void readIndex(Link (&links)[kHighScoreCount]) {
  static char text[4096];
  size_t size = 0;
  if (readTextFile(kReplayIndex, text, sizeof text, size) != TextFileRead::Read) return;
  forEachLine(text, size, [&](const char* line, const char* end) {
    int place = 0, level = 0, score = 0, life = 0, used = 0;
    char name[20] = {};
    const std::string copy(line, end);
    if (std::sscanf(copy.c_str(), "%d %d %d %d %19s%n", &place, &level, &score, &life, name, &used) != 5) return;
    if (place < 0 || place >= kHighScoreCount) return;
    links[place].entry.level = level;
    links[place].entry.score = score;
    links[place].entry.life = life;
    links[place].number = numberOfName(name, std::strlen(name));
  });
}

bool writeIndex(const Link (&links)[kHighScoreCount]) {
  std::string text;
  for (int i = 0; i < kHighScoreCount; ++i) {
    if (links[i].number == 0) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%d %d %d %d %s\n", i, static_cast<int>(links[i].entry.level),
                  static_cast<int>(links[i].entry.score), static_cast<int>(links[i].entry.life),
                  runName(links[i].number).c_str());
    text += line;
  }
  return replaceFile(kReplayIndex, text.data(), text.size());
}

bool sameEntry(const HighScoreEntry& a, const HighScoreEntry& b) {
  return a.level == b.level && a.score == b.score && a.life == b.life;
}

// Removes every run replay of the folder the index does not name.
void removeUnlinked(const Link (&links)[kHighScoreCount]) {
  DIR* folder = opendir(kReplayFolder);
  if (!folder) return;
  while (dirent* entry = readdir(folder)) {
    const uint32_t number = numberOfName(entry->d_name, std::strlen(entry->d_name));
    if (number == 0) continue;
    bool linked = false;
    for (const Link& l : links) linked = linked || l.number == number;
    if (!linked) removeKeptFile(runPath(number).c_str());
  }
  closedir(folder);
}

// Enters the replay in the index at place, moving the places below down one.
void keepInTable(const Replay& replay, int32_t place) {
  Link links[kHighScoreCount];
  readIndex(links);
  uint32_t highest = 0;
  for (const Link& l : links) highest = l.number > highest ? l.number : highest;
  for (int i = kHighScoreCount - 1; i > place; --i) links[i] = links[i - 1];
  Link& fresh = links[place];
  fresh.entry = game().highScores.entries[place];
  fresh.number = highest + 1;
  std::string error;
  if (!writeReplay(runPath(fresh.number), replay, error)) fresh.number = 0;
  // A replay that would sit on an entry no longer there is dropped as well.
  for (int i = 0; i < kHighScoreCount; ++i)
    if (!sameEntry(links[i].entry, game().highScores.entries[i])) links[i].number = 0;
  if (writeIndex(links)) removeUnlinked(links);
}
}  // namespace

void noteRunStart(int32_t packSlot, const char* pack, int32_t level, bool practice) {
  run = PendingRun();
  run.kind = practice ? KindPracticeRun : packSlot < 0 ? KindRandomRun : KindPackRun;
  run.pack = packSlot < 0 ? "" : pack;
  run.startLevel = level;
  journalMark(MarkRunStart);
}

void noteRunEnd(int32_t place) {
  run.ended = true;
  run.place = place;
  run.framesAtEnd = loopState().framesRun;
}

void keepEndedRun() {
  // Kept once a frame has shown the run's end, so that a watched replay ends on that picture.
  if (!run.ended || loopState().framesRun == run.framesAtEnd) return;
  run.ended = false;
  journalMark(MarkRunEnd);
  if (sessionRecorded()) {
    const Replay replay = sessionReplay(run.kind, run.pack, run.startLevel, currentEnding());
    mkdir(kReplayFolder, 0777);
    std::string error;
    writeReplay(kLastRunReplay, replay, error);
    if (run.place >= 0 && run.place < kHighScoreCount) keepInTable(replay, run.place);
  }
  // A score screen already up (the consoles show it at once) learns of the new replays.
  if (game().highScores.shown) game().highScores.lookUpReplays();
}

std::string replayForPlace(const HighScoreEntry (&entries)[kHighScoreCount], int32_t place) {
  if (place < 0 || place >= kHighScoreCount) return "";
  Link links[kHighScoreCount];
  readIndex(links);
  if (links[place].number == 0 || !sameEntry(links[place].entry, entries[place])) return "";
  const std::string path = runPath(links[place].number);
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? path : "";
}

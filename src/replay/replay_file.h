// SPDX-License-Identifier: MIT
// The replay file: a small header saying which game, data and platform recorded it and what was
// played, then, compressed with zlib, the player's own files as they were when the session began
// and the journal of every outside read (util/journal.h). The format is described in
// docs/replays.md. The reader refuses anything that is not a whole, intact replay with one line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 2: the pad layout byte after busyLoop.
constexpr uint16_t kReplayFormatVersion = 2;
// Limits checked before anything is allocated: the whole file, the unpacked body, a saved file.
constexpr size_t kMaxReplayFileBytes = 16u * 1024 * 1024;
constexpr size_t kMaxReplayBodyBytes = 40u * 1024 * 1024;
constexpr size_t kMaxSavedFileBytes = 64u * 1024;
constexpr size_t kMaxSavedFiles = 8;

enum ReplayPlatform : uint8_t { PlatformDesktop = 0, PlatformWeb = 1 };
// What was recorded: a whole session (--record), or one run and how it began.
enum ReplayKind : uint8_t { KindSession = 0, KindRandomRun = 1, KindPackRun = 2, KindPracticeRun = 3 };
// How the recording ended: stopped (quit, or still under way), or the run's end.
enum ReplayEndHow : uint8_t { EndStopped = 0, EndDeath = 1, EndPackComplete = 2 };

// Where a session stood when its recording ended, in the run report's terms.
struct ReplayEnding {
  int32_t level = 0;
  int32_t life = 0;
  int32_t score = 0;
  uint32_t ticks = 0;  // game ticks since start-up
  uint8_t how = EndStopped;
  bool operator==(const ReplayEnding& o) const {
    return level == o.level && life == o.life && score == o.score && ticks == o.ticks && how == o.how;
  }
};

struct SavedFile {
  std::string name;  // one of the game's own file names (settings.txt, highscores.dat, progress.txt)
  std::string bytes;
};

struct Replay {
  std::string gameVersion;
  uint32_t dataChecksum = 0;
  uint8_t platform = PlatformDesktop;
  uint8_t wiz = 0;       // console model: 0 GP2X, 1 WIZ
  uint8_t busyLoop = 0;  // the loop polled without pausing
  uint8_t padLayout = 0;  // how the desktop's pad numbered its buttons: 0 Linux, 1 game controller
  uint8_t kind = KindSession;
  std::string pack;      // pack runs: the pack's name
  int32_t startLevel = 0;
  ReplayEnding ending;
  std::vector<SavedFile> savedFiles;
  std::vector<uint8_t> journal;
};

// This build's version and platform, as written into the files it records.
const char* gameVersion();
uint8_t thisPlatform();
// The names of the player's files a session begins with, and the data the replay depends on.
extern const char* const kSavedFileNames[3];
// CRC-32 of the data folder dir's files that play and pictures depend on (levelpacks.txt, maps/,
// sprites/, less the loader's side files "*.un"), names and contents, in name order.
uint32_t dataChecksum(const std::string& dir);
// The player's files of folder dir as they are now (missing ones are left out).
std::vector<SavedFile> readSavedFiles(const std::string& dir);

// The file's bytes. False with error set when a limit is passed or zlib fails.
bool encodeReplay(const Replay& replay, std::string& out, std::string& error);
// Parses a replay; false with a one-line error for anything damaged, cut short, foreign or huge.
bool decodeReplay(const std::string& bytes, Replay& replay, std::string& error);
// File versions: writing through a fresh file renamed over the old one (util/safe_file.h).
bool writeReplay(const std::string& path, const Replay& replay, std::string& error);
bool readReplay(const std::string& path, Replay& replay, std::string& error);
// Why this build cannot play replay in folder dataDir: another game version, other data or another
// platform; empty when it can.
std::string replayMismatch(const Replay& replay, const std::string& dataDir);

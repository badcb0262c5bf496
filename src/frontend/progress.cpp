// SPDX-License-Identifier: MIT
// Reading and writing "progress.txt", a small text a player may open, edit or delete (deleting
// it forgets every pack's progress). Only the lines the game writes are understood.
#include "frontend/progress.h"

#include <cstdio>
#include <cstring>

#include "util/safe_file.h"
#include "util/text_file.h"

namespace {
constexpr const char* kNewProgressFile = "progress.new";
// Higher numbers are not levels any pack holds; refusing them keeps the sums far from overflow.
constexpr int32_t kHighestLevel = 99999;

// The index of pack's entry, or -1.
int indexOf(const ProgressTable& table, const char* pack) {
  for (int i = 0; i < table.count; ++i)
    if (std::strcmp(table.entries[i].name, pack) == 0) return i;
  return -1;
}

bool isOffered(const char* name, const char (*offered)[kPackNameSize]) {
  for (int slot = 0; offered && slot < kPackSlots; ++slot)
    if (std::strcmp(offered[slot], name) == 0) return true;
  return false;
}

// Removes the first entry (the oldest: entries are added at the end) of a pack not offered; the
// others move up, keeping their order. False when every entry is of an offered pack.
bool dropOldestNotOffered(ProgressTable& table, const char (*offered)[kPackNameSize]) {
  int i = 0;
  while (i < table.count && isOffered(table.entries[i].name, offered)) ++i;
  if (i == table.count) return false;
  for (; i + 1 < table.count; ++i) table.entries[i] = table.entries[i + 1];
  --table.count;
  return true;
}

// A level: decimal digits only, from 1 to kHighestLevel.
bool readLevel(const char* word, size_t length, int32_t& level) {
  if (length == 0 || length > 5 || word[0] == '0') return false;
  level = 0;
  for (size_t i = 0; i < length; ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    level = level * 10 + (word[i] - '0');
  }
  return true;
}

// Takes one line if it is exactly a pack name that fits its slot and a level.
void readLine(const char* at, const char* end, ProgressTable& table) {
  const char *name, *value, *extra;
  size_t nameLength, valueLength, extraLength;
  // The header line is no "name level" pair; a pack named "#..." is one like any other.
  if (!nextWord(at, end, name, nameLength)) return;
  if (!nextWord(at, end, value, valueLength) || nextWord(at, end, extra, extraLength)) return;
  int32_t level;
  if (nameLength >= static_cast<size_t>(kPackNameSize) || std::memchr(name, '\0', nameLength) ||
      !readLevel(value, valueLength, level))
    return;
  char pack[kPackNameSize] = {};
  std::memcpy(pack, name, nameLength);
  noteLevelReached(table, pack, level);
}
}  // namespace

void loadProgress(ProgressTable& table) {
  table = ProgressTable{};
  static char text[kMaxProgressBytes];
  size_t size;
  const TextFileRead read = readTextFile(kProgressFile, text, sizeof text, size);
  if (read == TextFileRead::Unreadable || read == TextFileRead::TooLarge) {
    table.writable = false;
    return;
  }
  forEachLine(text, size, [&table](const char* line, const char* end) { readLine(line, end, table); });
}

bool saveProgress(const ProgressTable& table) {
  if (!table.writable) return false;
  Replacement r;
  if (!beginReplacement(kProgressFile, kNewProgressFile, r)) return false;
  bool ok = std::fputs("# Morvane pack progress, written by the game: pack, highest level reached\n", r.file) >= 0;
  for (int i = 0; i < table.count; ++i)
    ok = std::fprintf(r.file, "%s %d\n", table.entries[i].name, static_cast<int>(table.entries[i].reached)) > 0 && ok;
  return endReplacement(r, ok);
}

int32_t levelReached(const ProgressTable& table, const char* pack, int32_t packLevels) {
  const int i = indexOf(table, pack);
  if (i < 0 || packLevels <= 0) return 0;
  return table.entries[i].reached < packLevels ? table.entries[i].reached : packLevels;
}

bool noteLevelReached(ProgressTable& table, const char* pack, int32_t level, const char (*offered)[kPackNameSize]) {
  if (level < 1 || level > kHighestLevel || std::strlen(pack) >= static_cast<size_t>(kPackNameSize)) return false;
  const int i = indexOf(table, pack);
  if (i >= 0) {
    if (table.entries[i].reached >= level) return false;
    table.entries[i].reached = level;
    return true;
  }
  if (table.count >= kProgressEntries && !dropOldestNotOffered(table, offered)) return false;
  PackProgress& entry = table.entries[table.count++];
  std::snprintf(entry.name, sizeof entry.name, "%s", pack);
  entry.reached = level;
  return true;
}

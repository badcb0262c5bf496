// SPDX-License-Identifier: MIT
// The pack progress of desktop builds, "progress.txt" in the working folder beside
// "settings.txt": for each pack, the highest level a run has loaded. The handheld build never
// calls these; the consoles remember nothing between runs.
#pragma once
#include <cstdint>

#include "frontend/menu.h"

constexpr const char* kProgressFile = "progress.txt";
// Larger files were not written by the game: they are read as unreadable and never written over.
constexpr int kMaxProgressBytes = 8192;

// Fills table from "progress.txt", one "name level" line a pack (the level a decimal from 1).
// A missing file is an empty table; lines that do not read cleanly are passed over, and the next
// save rewrites the file without them. A file that cannot be read (or is too large) leaves the
// table empty and marks it unwritable, so the player's file is never replaced.
void loadProgress(ProgressTable& table);
// Replaces "progress.txt" with table (through "progress.new", flushed and renamed). False, with
// the old file as it was, when the table is unwritable or the file cannot be written.
bool saveProgress(const ProgressTable& table);
// The highest level reached in pack, at most packLevels (a pack may have lost levels since);
// 0 when the pack was never played or has no levels.
int32_t levelReached(const ProgressTable& table, const char* pack, int32_t packLevels);
// Raises pack's entry to level; true when the table changed. Entries of packs no longer offered
// are kept while there is room (kProgressEntries packs); in a full table a new pack takes the
// place of the oldest entry of a pack not among offered (the pack list's kPackSlots names, or
// null for none), so the offered packs' entries are never dropped.
bool noteLevelReached(ProgressTable& table, const char* pack, int32_t level,
                      const char (*offered)[kPackNameSize] = nullptr);

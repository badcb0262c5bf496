// SPDX-License-Identifier: MIT
// The replays kept beside the high-score table, in the folder replays/: one for each entry of the
// table (linked by replays/index.txt, one line per place: "PLACE LEVEL SCORE LIFE NAME") and
// last.mvr, the last run played whatever its score. Names are made here, never read from a file.
// A folder that cannot be written means no replay; play is never held up.
#pragma once
#include <cstdint>
#include <string>

#include "frontend/high_scores.h"

constexpr char kReplayFolder[] = "replays";
constexpr char kReplayIndex[] = "replays/index.txt";
constexpr char kLastRunReplay[] = "replays/last.mvr";

// A run starts (random levels, or a pack from level, maybe as practice): remembered for its replay.
void noteRunStart(int32_t packSlot, const char* pack, int32_t level, bool practice);
// The run ended and took place in the table (kNotInTable for none); its replay is written at the
// end of the loop's pass that first drew the run's end (keepEndedRun), so it ends on that picture.
void noteRunEnd(int32_t place);
// Called by the loop after each pass: writes the replays of a run whose end has been drawn.
void keepEndedRun();
// The replay of table place (0..19) when one is kept for the entry now there, else "".
std::string replayForPlace(const HighScoreEntry (&entries)[kHighScoreCount], int32_t place);

// Hand-made levels: the scrambled map files "maps/<pack><n>.mrl", the two scrambled-file
// routines shared with the score table, the map loader and the hint wrapped into five lines.
#pragma once
#include <cstdint>

constexpr int kHintLines = 5;
constexpr int kHintLineSize = 64;
// The hint of the current level as shown under the get-ready banner.
extern char hintLines[kHintLines][kHintLineSize];

// Copies sourcePath to destPath with every byte XOR-ed with the low 8 bits of key.
void scrambleCopy(const char* sourcePath, const char* destPath, int32_t key);
// Creates or truncates path to length zero.
void blankFile(const char* path);
// Loads map levelNumber of packName into the field; a missing file ends the pack.
void loadMapLevel();
// Splits the level hint into at most five lines of at most 35 characters, breaking at spaces.
void wrapHint();

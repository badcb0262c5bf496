// The scrambled files of the game (map files, the score table): a copy with every byte XOR-ed with
// a one-byte key, and the blanking of the plain working copy.
#pragma once
#include <cstdint>

// Copies sourcePath to destPath with every byte XOR-ed with the low 8 bits of key; nothing is
// copied when either file cannot be opened. True when every byte was read and written.
bool scrambleCopy(const char* sourcePath, const char* destPath, int32_t key);
// Like scrambleCopy, and with syncToDisk the copy is also flushed to the disk before closing.
bool scrambleCopyChecked(const char* sourcePath, const char* destPath, int32_t key, bool syncToDisk);
// Creates or truncates path to length zero.
void blankFile(const char* path);

// SPDX-License-Identifier: MIT
// The scrambled files of the game (map files, the score table): every byte XOR-ed with a one-byte
// key, in memory or as a file copy (checked, and flushed to the disk for a save), and the
// blanking of the plain working copy.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

// XORs size bytes at data with the low 8 bits of key, in place; the same call scrambles plain
// bytes and unscrambles stored ones.
void scrambleBytes(void* data, size_t size, int32_t key);
inline void scrambleBytes(std::string& bytes, int32_t key) { scrambleBytes(&bytes[0], bytes.size(), key); }

// Copies sourcePath to destPath with every byte XOR-ed with the low 8 bits of key; nothing is
// copied when either file cannot be opened. True when every byte was read and written.
bool scrambleCopy(const char* sourcePath, const char* destPath, int32_t key);
// Where the game's folder cannot take its working copy (a read-only install or card): copies
// sourcePath as scrambleCopy does into a new private file in the system's temporary folder, whose
// name goes into privatePath; the caller removes it after reading. False, with nothing left
// behind, when none can be made.
bool scrambleCopyToPrivateFile(const char* sourcePath, int32_t key, char (&privatePath)[PATH_MAX]);
// Creates or truncates path to length zero.
void blankFile(const char* path);

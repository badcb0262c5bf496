// The white-space separated words of the game's plain text files (map texts, the score table,
// the level-pack list), read one at a time with a bound on what is kept.
#pragma once
#include <cstdio>

// Reads the next word of file (skipping the white space before it) into out, keeping at most
// limit characters (out holds limit + 1 bytes and always ends with '\0'); the rest of a longer
// word is read and dropped. Returns the word's whole length (at most INT_MAX), or -1 at the end
// of the file.
int readWord(FILE* file, char* out, int limit);

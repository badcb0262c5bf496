// SPDX-License-Identifier: MIT
// The white-space separated words of the game's plain text files (map texts, the score table,
// the level-pack list), read one at a time with a bound on what is kept.
#pragma once
#include <cctype>
#include <cstdio>

// Reads the next word of file (skipping the white space before it) into out, keeping at most
// limit characters (out holds limit + 1 bytes and always ends with '\0'); the rest of a longer
// word is read and dropped. Returns the word's length, limit + 1 for any longer word, or -1 at
// the end of the file. Inline: the readers call it once a word.
inline int readWord(FILE* file, char* out, int limit) {
  int c;
  do {
    c = std::fgetc(file);
  } while (c != EOF && std::isspace(c));
  if (c == EOF) {
    out[0] = '\0';
    return -1;
  }
  int length = 0;
  while (c != EOF && !std::isspace(c) && length < limit) {
    out[length++] = static_cast<char>(c);
    c = std::fgetc(file);
  }
  out[length] = '\0';
  if (length == limit)
    for (; c != EOF && !std::isspace(c); c = std::fgetc(file)) length = limit + 1;
  return length;
}

// SPDX-License-Identifier: MIT
// The small plain text files a player may open and edit (the desktop settings, the pack
// progress): read whole into a bounded buffer and walked line by line, word by word.
#pragma once
#include <cstddef>
#include <cstring>

enum class TextFileRead { Missing, Unreadable, TooLarge, Read };

// Reads path whole into text (capacity bytes) and sets size. Missing when there is no such file,
// Unreadable when it is there but cannot be read (permissions, I/O, a folder), TooLarge when it
// holds more than capacity bytes; size is then 0.
TextFileRead readTextFile(const char* path, char* text, size_t capacity, size_t& size);

// The next blank-separated word of [at, end) into word and length; false when there is none.
bool nextWord(const char*& at, const char* end, const char*& word, size_t& length);

// True when [word, word + length) is exactly expected.
inline bool wordIs(const char* word, size_t length, const char* expected) {
  return std::strlen(expected) == length && std::memcmp(word, expected, length) == 0;
}

// Calls visit(lineStart, lineEnd) for every line of text (line ends not included).
template <typename Visit>
void forEachLine(const char* text, size_t size, Visit visit) {
  const char* end = text + size;
  for (const char* line = text; line < end;) {
    const char* lineEnd = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    if (!lineEnd) lineEnd = end;
    visit(line, lineEnd);
    line = lineEnd + 1;
  }
}

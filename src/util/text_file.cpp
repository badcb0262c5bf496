// SPDX-License-Identifier: MIT
// Reading the small plain text files whole, and the words of their lines.
#include "util/text_file.h"

#include <cerrno>
#include <cstdio>

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

TextFileRead readTextFile(const char* path, char* text, size_t capacity, size_t& size) {
  size = 0;
  FILE* file = std::fopen(path, "rb");
  if (!file) return errno == ENOENT ? TextFileRead::Missing : TextFileRead::Unreadable;
  // One byte more than fits tells a file that is too large.
  char extra;
  size_t got = std::fread(text, 1, capacity, file);
  const bool larger = got == capacity && std::fread(&extra, 1, 1, file) == 1;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return TextFileRead::Unreadable;
  if (larger) return TextFileRead::TooLarge;
  size = got;
  return TextFileRead::Read;
}

bool nextWord(const char*& at, const char* end, const char*& word, size_t& length) {
  while (at < end && isBlank(*at)) ++at;
  word = at;
  while (at < end && !isBlank(*at)) ++at;
  length = static_cast<size_t>(at - word);
  return length > 0;
}

// SPDX-License-Identifier: MIT
// readWord: white space of every kind between words, the kept part of an over-long word with the
// rest dropped and its length told as one past the limit, and the end of the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "util/words.h"

namespace {

struct Read {
  std::string kept;
  int length;
};

// Every word of text read with limit, then the reading at the end of the file.
std::vector<Read> readAll(const std::string& text, int limit) {
  FILE* file = tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  std::vector<Read> reads;
  std::vector<char> out(static_cast<size_t>(limit) + 1, 'x');
  int length;
  do {
    length = readWord(file, out.data(), limit);
    reads.push_back({out.data(), length});
  } while (length >= 0);
  std::fclose(file);
  return reads;
}

TEST(WordsTest, WordsAreKeptUpToTheLimitAndLongerOnesFlagged) {
  struct Case {
    std::string text;
    int limit;
    std::vector<Read> reads;
  };
  const Case cases[] = {
      {"", 4, {{"", -1}}},
      {" \t\n\r\v\f ", 4, {{"", -1}}},
      {"ab\tcd\n\nef", 4, {{"ab", 2}, {"cd", 2}, {"ef", 2}, {"", -1}}},
      {"abcd abcde x", 4, {{"abcd", 4}, {"abcd", 5}, {"x", 1}, {"", -1}}},
      // The dropped rest of a long word never becomes a word of its own.
      {"abcdefghij\n7", 3, {{"abc", 4}, {"7", 1}, {"", -1}}},
      {std::string("a\0b c", 5), 4, {{"a", 3}, {"c", 1}, {"", -1}}},
      {"word", 0, {{"", 1}, {"", -1}}},
  };
  for (const Case& c : cases) {
    const std::vector<Read> reads = readAll(c.text, c.limit);
    ASSERT_EQ(reads.size(), c.reads.size()) << c.text;
    for (size_t i = 0; i < reads.size(); ++i) {
      EXPECT_EQ(reads[i].kept, c.reads[i].kept) << c.text << " word " << i;
      EXPECT_EQ(reads[i].length, c.reads[i].length) << c.text << " word " << i;
    }
  }
}

}  // namespace

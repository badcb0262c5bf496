// SPDX-License-Identifier: MIT
// The plain map text reader: 187 cell codes in column-major order, the value or route some codes
// take, the hint, and what each token looked like for the kit's checker.
#include "levels/map_text.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "util/words.h"

namespace {
bool startsWithNumber(const char* token) {
  const char* p = token;
  if (*p == '+' || *p == '-') ++p;
  return std::isdigit(static_cast<unsigned char>(*p));
}

bool wholeNumber(const char* token) {
  if (!startsWithNumber(token)) return false;
  const char* p = token + 1;
  while (*p && std::isdigit(static_cast<unsigned char>(*p))) ++p;
  return *p == '\0';
}

// Reads a code or value token; flags it when it is too long or not a whole number.
bool readNumberToken(FILE* file, int32_t& number, uint8_t& flags, uint8_t tooLong, uint8_t notANumber) {
  char token[kMapNumberTokenLength + 1];
  int length = readWord(file, token, kMapNumberTokenLength);
  if (length < 0) return false;
  if (length > kMapNumberTokenLength) flags |= tooLong;
  if (!wholeNumber(token)) flags |= notANumber;
  number = mapNumber(token);
  return true;
}
}  // namespace

int32_t mapNumber(const char* token) {
  if (!startsWithNumber(token)) return 0;
  long long v = std::strtoll(token, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int32_t hatKindForCode(int32_t code) {
  static const int32_t kinds[] = {4, 3, 2, 5, 6, 1};
  if (code < MapFirstHat || code > MapLastHat) return 0;
  return kinds[code - MapFirstHat];
}

void readMapText(FILE* file, MapText& map) {
  for (int i = 0; i < kCellCount; ++i) {
    map.code[i] = MapNoCode;
    map.value[i] = 0;
    map.route[i][0] = '\0';
    map.tokenFlags[i] = 0;
  }
  map.hint[0] = '\0';
  map.cellsRead = 0;
  map.hintTooLong = false;
  map.wordsAfterHint = 0;
  // A short text leaves the cells it does not reach empty and the hint empty.
  for (int i = 0; i < kCellCount; ++i) {
    uint8_t& flags = map.tokenFlags[i];
    if (!readNumberToken(file, map.code[i], flags, CodeTooLong, CodeNotANumber)) return;
    map.cellsRead = i + 1;
    if (map.code[i] == MapNumberedMushroom) {
      if (!readNumberToken(file, map.value[i], flags, ValueTooLong, ValueNotANumber)) {
        flags |= ExtraTokenMissing;
        return;
      }
    } else if (map.code[i] == MapButterfly) {
      int length = readWord(file, map.route[i], kMapWordTokenLength);
      if (length < 0) {
        flags |= ExtraTokenMissing;
        return;
      }
      if (length > kMapWordTokenLength) flags |= RouteTooLong;
    }
  }
  int length = readWord(file, map.hint, kMapWordTokenLength);
  if (length < 0) return;
  map.hintTooLong = length > kMapWordTokenLength;
  char ignored[kMapNumberTokenLength + 1];
  while (readWord(file, ignored, kMapNumberTokenLength) >= 0) ++map.wordsAfterHint;
}

// SPDX-License-Identifier: MIT
// The plain map text: its cell codes, the reader of its tokens (also used by the kit's checker)
// and what a checker learns about each token.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/entity.h"

// Limits of the plain map text's tokens; longer tokens keep their first characters.
constexpr int kMapNumberTokenLength = 35;
constexpr int kMapWordTokenLength = 255;

// The cell codes of a map text.
enum MapCode : int32_t {
  MapPushableBox = 0,
  MapFixedBox = 1,
  MapButterfly = 2,
  MapPlayer = 3,
  MapWell = 4,
  MapBlueMushroom = 5,
  MapRedMushroom = 6,
  MapPurpleMushroom = 7,
  MapGoldenMushroom = 8,
  MapNumberedMushroom = 9,
  MapFirstHat = 10,
  MapLastHat = 15,
  // The code level designers write for an empty cell (every code past 15 leaves its cell empty).
  MapEmpty = 16,
  // A cell the text does not reach (the file ended early); it stays empty.
  MapNoCode = -1,
};

// What a token of the text looked like, for the kit's checker: bits of MapText::tokenFlags.
enum MapTokenFlag : uint8_t {
  CodeTooLong = 1,
  CodeNotANumber = 2,
  ValueTooLong = 4,
  ValueNotANumber = 8,
  RouteTooLong = 16,
  ExtraTokenMissing = 32,  // the text ended before the value or route a code needs
};

// One plain map text, read: the cell codes in column-major order (index x * 11 + y), the value
// or route after codes 9 and 2, the hint as written (with its '^'), and what a checker reports.
struct MapText {
  int32_t code[kCellCount];
  int32_t value[kCellCount];
  char route[kCellCount][kMapWordTokenLength + 1];
  char hint[kMapWordTokenLength + 1];
  uint8_t tokenFlags[kCellCount];
  int32_t cellsRead;      // cells whose code token was in the text
  bool hintTooLong;
  int32_t wordsAfterHint;  // ignored words after the hint
};

// Reads a plain map text from file into map. Cells the text does not reach get MapNoCode; a
// token longer than its limit keeps its first characters and the rest of it is skipped.
void readMapText(FILE* file, MapText& map);
// The value of a code or value token: an optional sign and digits, stopping at the first other
// character, clamped to 32 bits; 0 when the token does not start with a number.
int32_t mapNumber(const char* token);
// The hat kind a code 10..15 places; 0 for other codes.
int32_t hatKindForCode(int32_t code);

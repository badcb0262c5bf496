// A level as a designer writes it: the field's cell codes, each butterfly's route, each numbered
// mushroom's value and the hint in plain words. Read from a picture (rows of characters, top row
// first), a plain map text or a scrambled map file; written as a picture or as the plain map text
// the game reads, laid out one column per line as the shipped sources were.
#pragma once
#include <cstdint>
#include <string>

#include "core/entity.h"
#include "levels/map_text.h"

struct LevelSource {
  int32_t code[kCellCount];       // column-major (x * 11 + y), MapCode values; MapEmpty when empty
  int32_t value[kCellCount];      // the value of a numbered mushroom; 0 elsewhere
  std::string route[kCellCount];  // the route of a butterfly; empty elsewhere
  std::string hint;               // plain words with spaces; empty for no hint
  LevelSource();                  // an empty field without a hint
};

// The picture character of a map code (the run report's legend, a digit for each hat kind), and
// the code of a picture character; -1 for a character that is not in the legend.
char pictureCharForCode(int32_t code);
int32_t codeForPictureChar(char c);

// True when text is a picture rather than a plain map text (decided by its first line).
bool isPicture(const std::string& text);
// Reads a picture. False with one line in error ("line N: ..." where there is a line).
bool readPicture(const std::string& text, LevelSource& level, std::string& error);
// The picture of level: 11 rows of 17 characters, then its route, value and hint lines.
std::string writePicture(const LevelSource& level);
// The plain map text of level as the game reads it.
std::string writeMapText(const LevelSource& level);

// Reads the level file path in any form: a ".mrl" map file, a picture or a plain map text. False
// with one line in error ("PATH: ..." ) for a file that cannot be read or is not a level.
bool loadLevelSource(const std::string& path, LevelSource& level, std::string& error);

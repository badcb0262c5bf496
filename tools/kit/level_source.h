// SPDX-License-Identifier: MIT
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

// True when text is a picture rather than a plain map text, decided by its first line (without its
// line end): a picture's is not empty, holds no space or tab, and is 17 characters long or is not
// a whole number. A map text's first line holds codes and blanks (or nothing; one code alone is a
// whole number), so a 17-character row of hat digits is a picture.
bool isPicture(const std::string& text);
// Reads a picture. False with one line in error ("line N: ..." where there is a line).
bool readPicture(const std::string& text, LevelSource& level, std::string& error);
// Why level cannot be written as a picture that reads back as the same level, in one line naming
// the cell ("cell (X, Y): a second player; a picture holds one"); empty when it can. The rows are
// searched as a picture is read, top row first.
std::string pictureProblem(const LevelSource& level);
// The picture of level: 11 rows of 17 characters, then its route, value and hint lines. Only a
// level without a pictureProblem reads back as itself.
std::string writePicture(const LevelSource& level);
// The plain map text of level as the game reads it.
std::string writeMapText(const LevelSource& level);

// True when a map text's first word starts as a cell code does (a sign or a digit); text
// scrambled with another key, or no map at all, does not.
bool startsLikeMapText(const std::string& text);
// Reads a plain map text from memory as the game reads it from its working file. False only when
// no stream could be opened over it.
bool readMapTextFrom(const std::string& text, MapText& map);
// The plain map text of a level's text: a picture's writeMapText, or text itself when it is not a
// picture. False with one line in error ("line N: ...") for a picture that cannot be read.
bool mapTextOf(const std::string& text, std::string& mapText, std::string& error);
// Reads the file path whole, descrambled when its name ends in ".mrl". False with one line in
// error: "PATH: cannot read", "PATH: too large to be a map file" (over 1 MiB).
bool readLevelBytes(const std::string& path, std::string& bytes, std::string& error);
// Reads the file path whole, as it is. False with one line in error, as readLevelBytes.
bool readFileBytes(const std::string& path, std::string& bytes, std::string& error);
// Writes mapText, scrambled, as the game's map file path, replacing it whole (util/safe_file.h).
// False when it could not be written whole; an old file at path is then as it was.
bool writeMapFile(const std::string& path, const std::string& mapText);

// True when path names a scrambled map file (its name ends in ".mrl"); any other level file is
// read as a picture or a plain map text.
bool isMapFileName(const std::string& path);
// Reads the level file path in any form: a ".mrl" map file, a picture or a plain map text. False
// with one line in error ("PATH: ..." ) for a file that cannot be read or is not a level.
bool loadLevelSource(const std::string& path, LevelSource& level, std::string& error);

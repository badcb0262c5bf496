// SPDX-License-Identifier: MIT
// Level sources: the picture a designer draws (rows in the field's legend, then route, value and
// hint lines), the plain map text the game reads, and the map files, read and written through
// the game's own reader, legend and scramble.
#include "level_source.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "levels/hint.h"
#include "levels/legend.h"
#include "levels/scramble.h"
#include "util/safe_file.h"

namespace {
// Far more than the largest map (187 codes, 187 routes of 255 characters and a hint).
constexpr size_t kLargestMapFile = 1 << 20;

// An optional sign and at least one digit, nothing else.
bool wholeNumber(const std::string& word) {
  // A lone sign fails the size test: for "+" first is 1 and the size is 1, so a digit must follow.
  const size_t first = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
  return word.size() > first && word.find_first_not_of("0123456789", first) == std::string::npos;
}

// Parses word as a decimal whole number within first..last; value is written only on success, so a
// caller's default survives a refusal.
bool parseNumber(const std::string& word, long long first, long long last, int32_t& value) {
  // At most 12 characters reach strtoll, so it cannot overflow, while "-2147483648" with its 11
  // still passes. The limit counts leading zeros too: thirteen digits are refused even when they
  // stand for 1.
  if (!wholeNumber(word) || word.size() > 12) return false;
  const long long v = std::strtoll(word.c_str(), nullptr, 10);
  if (v < first || v > last) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// Splits at '\n' and drops one '\r' before it, so files with Windows line ends read the same. A
// newline at the very end adds no empty line, but empty lines in between are kept: the index of a
// line must stay its place in the file, since error messages are numbered from it.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

// The words of a line, split at any blank the map text's reader splits at, so no word of a
// picture can become two words of its map text.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  // The condition itself moves at to the next word's first character, so leading, trailing and
  // repeated blanks yield no empty words.
  for (auto at = line.begin(); (at = std::find_if_not(at, line.end(), blank)) != line.end();) {
    const auto end = std::find_if(at, line.end(), blank);
    words.emplace_back(at, end);
    at = end;
  }
  return words;
}

std::string cellName(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Names a character for an error message. Blanks, control bytes and bytes from 127 up are given by
// number, so a space reads "byte 32" and the message stays printable.
std::string characterName(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u > 32 && u < 127 ? "character '" + std::string(1, c) + "'" : "byte " + std::to_string(u);
}

// Reads the cell of a route or value line ("route X Y ..."); false with the reason.
bool readCell(const std::vector<std::string>& words, int& cell, std::string& error) {
  int32_t x = 0, y = 0;
  // Reads words[1] and words[2] unchecked: the caller has to have counted the words first.
  if (!parseNumber(words[1], 0, kGridColumns - 1, x)) {
    error = "column '" + words[1] + "' is not 0..16";
    return false;
  }
  if (!parseNumber(words[2], 0, kGridRows - 1, y)) {
    error = "row '" + words[2] + "' is not 0..10";
    return false;
  }
  // Cells are numbered down each column, as the map text lists them: (3, 4) is 3 * 11 + 4 = 37.
  // Dividing by kGridRows gives the column back, the remainder the row.
  cell = x * kGridRows + y;
  return true;
}

// Reads one picture into a LevelSource and stops at the first error. It holds references, so lines
// and level must outlive it, and it serves a single read: read() resets the level but not the line
// numbers remembered for the player, the hint and the cells.
class PictureReader {
 public:
  PictureReader(const std::vector<std::string>& lines, LevelSource& level) : lines_(lines), level_(level) {}
  bool read(std::string& error);

 private:
  // Takes a line index from 0 and reports it from 1. Returning false lets a check end with "return
  // fail(...)"; a row number y can be passed as it is, since the rows are the first lines.
  bool fail(size_t line, const std::string& what) {
    error_ = "line " + std::to_string(line + 1) + ": " + what;
    return false;
  }
  bool readRow(int y);
  bool readExtra(size_t line);
  bool readRouteOrValue(size_t line, const std::vector<std::string>& words);
  bool readHint(size_t line);

  const std::vector<std::string>& lines_;
  LevelSource& level_;
  std::string error_;
  // Line numbers from 1, so that 0 can mean none seen yet; the same holds for hintLine_ and
  // extraLine_.
  size_t playerLine_ = 0;
  size_t hintLine_ = 0;
  size_t extraLine_[kCellCount] = {};  // the route or value line of each cell, from 1
};

bool PictureReader::read(std::string& error) {
  // Starts from an empty level, so nothing of the caller's old one shows through. After an error
  // level_ holds whatever was read up to then.
  level_ = LevelSource();
  bool ok = true;
  // The rows must come before the other lines: a route or value line is checked against the code
  // its cell got here.
  for (int y = 0; y < kGridRows && ok; ++y) ok = readRow(y);
  for (size_t line = kGridRows; line < lines_.size() && ok; ++line) ok = readExtra(line);
  // Every butterfly and numbered mushroom needs its line, named on the row that holds it.
  for (int y = 0; y < kGridRows && ok; ++y) {
    for (int x = 0; x < kGridColumns && ok; ++x) {
      const int cell = x * kGridRows + y;
      if (extraLine_[cell]) continue;
      if (level_.code[cell] == MapButterfly)
        ok = fail(y, "the butterfly at " + cellName(x, y) + " has no route line (route X Y ROUTE)");
      else if (level_.code[cell] == MapNumberedMushroom)
        ok = fail(y, "the numbered mushroom at " + cellName(x, y) + " has no value line (value X Y N)");
    }
  }
  if (!ok) error = error_;
  return ok;
}

// Reads row y into the codes. A second player is refused here, but a picture without one is
// accepted; startHeadlessLevel makes its own check for that.
bool PictureReader::readRow(int y) {
  if (static_cast<size_t>(y) >= lines_.size())
    return fail(y, "the picture ends after " + std::to_string(y) + " rows; it needs 11");
  const std::string& row = lines_[y];
  // The size is in bytes, so a character that takes several bytes in UTF-8 makes the row too long.
  if (row.size() != static_cast<size_t>(kGridColumns))
    return fail(y, std::to_string(row.size()) + " characters, a row has 17");
  for (int x = 0; x < kGridColumns; ++x) {
    const char c = row[x];
    const int32_t code = codeForLegend(c);
    if (c == kLegendExit)
      return fail(y, "'e' at " + cellName(x, y) + " is the exit of bonus levels, which no map can place");
    // The exit has been tested before this, so it gets its own message rather than this general
    // one.
    if (code < 0) return fail(y, "unknown " + characterName(c) + " at " + cellName(x, y));
    if (code == MapPlayer) {
      if (playerLine_) return fail(y, "a second player '@' (the first is on line " + std::to_string(playerLine_) + ")");
      playerLine_ = y + 1;
    }
    level_.code[x * kGridRows + y] = code;
  }
  return true;
}

// Handles one line after the rows by its first word. Blank lines are skipped, and route, value and
// hint lines may come in any order.
bool PictureReader::readExtra(size_t line) {
  const std::string& text = lines_[line];
  const std::vector<std::string> words = splitWords(text);
  if (words.empty()) return true;
  if (words[0] == "route" || words[0] == "value") return readRouteOrValue(line, words);
  if (words[0] == "hint") {
    // readHint cuts the text at a fixed place, so "hint" must stand at the very start with a space
    // after it. A route line may be indented; an indented hint, or one with a tab after the word,
    // is refused.
    if (text.compare(0, 4, "hint") == 0 && (text.size() == 4 || text[4] == ' ')) return readHint(line);
    return fail(line, "a hint line is: hint TEXT (from the start of the line, one space after hint)");
  }
  // A line of 17 legend characters is most likely a twelfth row, so it gets a message that says
  // so.
  const auto inLegend = [](char c) { return codeForLegend(c) >= 0 || c == kLegendExit; };
  if (text.size() == static_cast<size_t>(kGridColumns) && std::all_of(text.begin(), text.end(), inLegend))
    return fail(line, "a row after the 11th; the field has 11 rows");
  return fail(line, "unknown line starting '" + words[0].substr(0, 20) + "' (after the rows: route, value or hint)");
}

bool PictureReader::readRouteOrValue(size_t line, const std::vector<std::string>& words) {
  const bool route = words[0] == "route";
  // Checked before readCell, which takes the second and third words for granted.
  if (words.size() != 4)
    return fail(line, route ? "a route line is: route X Y ROUTE (the route one word)" : "a value line is: value X Y N");
  int cell = 0;
  std::string why;
  if (!readCell(words, cell, why)) return fail(line, why);
  const std::string at = cellName(cell / kGridRows, cell % kGridRows);
  const int32_t needs = route ? MapButterfly : MapNumberedMushroom;
  if (level_.code[cell] != needs)
    return fail(line, std::string(route ? "a route" : "a value") + " for " + at + ", which holds no " +
                          (route ? "butterfly 'f'" : "numbered mushroom 'n'"));
  if (extraLine_[cell])
    return fail(line, std::string(route ? "a second route" : "a second value") + " for " + at +
                          " (the first is on line " + std::to_string(extraLine_[cell]) + ")");
  // Marks the cell as served, which the closing check in read() looks for, and keeps the line to
  // name if a second one turns up.
  extraLine_[cell] = line + 1;
  if (route) {
    level_.route[cell] = words[3];
  } else if (!parseNumber(words[3], INT32_MIN, INT32_MAX, level_.value[cell])) {
    return fail(line, "value '" + words[3].substr(0, 20) + "' is not a whole number of -2147483648..2147483647");
  }
  return true;
}

// Checks and stores the hint. An empty one counts as well, so a second hint line is refused even
// after a bare "hint".
bool PictureReader::readHint(size_t line) {
  if (hintLine_) return fail(line, "a second hint line (the first is line " + std::to_string(hintLine_) + ")");
  hintLine_ = line + 1;
  // The text starts after "hint" and its space, at index 5. A bare "hint" has 4 characters, and
  // substr(5) on it would throw, hence the size test.
  const std::string hint = lines_[line].size() > 5 ? lines_[line].substr(5) : "";
  for (char c : hint) {
    // The map text holds the hint as one word with '^' for each space.
    if (c == '^') return fail(line, "'^' cannot be in a hint (the map text writes a space as ^)");
    if (c != ' ' && std::isspace(static_cast<unsigned char>(c)))
      return fail(line, "a tab or other blank in the hint; only spaces can be written");
    if (!hintByteAllowed(static_cast<unsigned char>(c)))
      return fail(line, "hint " + characterName(c) + " is a control byte, which no hint holds");
  }
  level_.hint = hint;
  return true;
}
}  // namespace

// Gives each cell the code for empty, so a reader need only fill in what it finds.
LevelSource::LevelSource() {
  for (int i = 0; i < kCellCount; ++i) {
    code[i] = MapEmpty;
    value[i] = 0;
  }
}

char pictureCharForCode(int32_t code) { return legendForCode(code); }

int32_t codeForPictureChar(char c) { return codeForLegend(c); }

// Tells a picture from a map text by the first line alone. An empty first line, or one with a
// blank in it, is no picture: map text separates its codes with blanks.
bool isPicture(const std::string& text) {
  std::string first = text.substr(0, text.find('\n'));
  if (!first.empty() && first.back() == '\r') first.pop_back();
  if (first.empty() || first.find_first_of(" \t") != std::string::npos) return false;
  // A first line of 17 characters counts as a picture even if they are all digits. Of another
  // length, "3" is taken as a map text's code, while "####" is still a picture, so that readRow
  // can report its wrong length.
  return first.size() == static_cast<size_t>(kGridColumns) || !wholeNumber(first);
}

bool readPicture(const std::string& text, LevelSource& level, std::string& error) {
  const std::vector<std::string> lines = splitLines(text);
  return PictureReader(lines, level).read(error);
}

// Returns the first reason level cannot be written as a picture, or an empty string when none is
// found. A level read from map text needs this, since loadLevelSource neither counts players nor
// looks at the routes.
std::string pictureProblem(const LevelSource& level) {
  bool player = false;
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      const int cell = x * kGridRows + y;
      const std::string at = "cell " + cellName(x, y) + ": ";
      if (level.code[cell] == MapPlayer && player) return at + "a second player; a picture holds one";
      if (level.code[cell] == MapPlayer) player = true;
      // The route has to be exactly one word: an empty one, or one with a blank inside, would
      // break the four words of a route line.
      if (level.code[cell] == MapButterfly && splitWords(level.route[cell]).size() != 1)
        return at + "a butterfly without a route; a picture needs one (route X Y ROUTE)";
    }
  }
  for (char c : level.hint)
    if (c == '^' || !hintByteAllowed(static_cast<unsigned char>(c)))
      return "the hint holds " + characterName(c) + ", which a picture's hint line cannot";
  return "";
}

// Writes the rows first, then the lines that refer to them, in the order readPicture needs. It
// checks nothing itself; pictureProblem is the test to make beforehand.
std::string writePicture(const LevelSource& level) {
  std::string text;
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) text += pictureCharForCode(level.code[x * kGridRows + y]);
    text += '\n';
  }
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      const int cell = x * kGridRows + y;
      const std::string at = std::to_string(x) + " " + std::to_string(y) + " ";
      // The code decides what is written, so a route or value left on a cell that now holds
      // something else is dropped.
      if (level.code[cell] == MapButterfly) text += "route " + at + level.route[cell] + "\n";
      if (level.code[cell] == MapNumberedMushroom) text += "value " + at + std::to_string(level.value[cell]) + "\n";
    }
  }
  if (!level.hint.empty()) text += "hint " + level.hint + "\n";
  return text;
}

// Writes one column per line, x outermost, in the order of the cell numbers; a butterfly's route
// or a numbered mushroom's value follows its code directly.
std::string writeMapText(const LevelSource& level) {
  std::string text;
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      const int cell = x * kGridRows + y;
      if (y > 0) text += ' ';
      text += std::to_string(level.code[cell]);
      if (level.code[cell] == MapButterfly) text += " " + level.route[cell];
      if (level.code[cell] == MapNumberedMushroom) text += " " + std::to_string(level.value[cell]);
    }
    text += '\n';
  }
  // Spaces become '^' to keep the hint one word: "push it" is written "push^it". loadLevelSource
  // turns them back.
  if (!level.hint.empty()) {
    std::string hint = level.hint;
    for (char& c : hint)
      if (c == ' ') c = '^';
    text += hint + "\n";
  }
  return text;
}

// Looks at the first character that is not a blank, and no further: a digit or a sign passes, text
// of blanks alone does not.
bool startsLikeMapText(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && std::string("0123456789+-").find(text[first]) != std::string::npos;
}

// Lets the game's reader, which takes a FILE, read from memory. True means the stream could be
// opened; it says nothing about what the reader found.
bool readMapTextFrom(const std::string& text, MapText& map) {
  // A blank reads as an empty text does; a stream over no bytes cannot be opened.
  std::string bytes = text.empty() ? " " : text;
  // The stream reads straight from bytes, which therefore has to live until fclose.
  FILE* file = fmemopen(&bytes[0], bytes.size(), "rb");
  if (!file) return false;
  readMapText(file, map);
  std::fclose(file);
  return true;
}

// Passes text that is no picture through unchecked. When a picture has an error, mapText is left
// as it was.
bool mapTextOf(const std::string& text, std::string& mapText, std::string& error) {
  if (!isPicture(text)) {
    mapText = text;
    return true;
  }
  LevelSource level;
  if (!readPicture(text, level, error)) return false;
  mapText = writeMapText(level);
  return true;
}

// The ending is compared with its case, so "A.MRL" does not count as a map file and is read as
// plain bytes.
bool isMapFileName(const std::string& path) {
  const std::string tail = ".mrl";
  return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

bool readLevelBytes(const std::string& path, std::string& bytes, std::string& error) {
  if (!readFileBytes(path, bytes, error)) return false;
  // The call that scrambles in writeMapFile descrambles here, so both must use the same key. The
  // name decides, not the content.
  if (isMapFileName(path)) scrambleBytes(bytes, MORVANE_MAP_SCRAMBLE_KEY);
  return true;
}

bool readFileBytes(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = path + ": cannot read";
    return false;
  }
  char buffer[4096];
  size_t got;
  // Stops soon after the limit is passed, so a huge file is not read whole: bytes grows to at most
  // the limit plus one buffer. A file of exactly the limit is still accepted.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes.size() <= kLargestMapFile)
    bytes.append(buffer, got);
  // Asked before fclose, after which the stream may not be used.
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) {
    error = path + ": cannot read";
    return false;
  }
  if (bytes.size() > kLargestMapFile) {
    error = path + ": too large to be a map file";
    return false;
  }
  return true;
}

// Scrambles a copy, leaving the caller's text plain. Any path is accepted, but readLevelBytes
// descrambles the file again only if its name ends in ".mrl".
bool writeMapFile(const std::string& path, const std::string& mapText) {
  std::string bytes = mapText;
  scrambleBytes(bytes, MORVANE_MAP_SCRAMBLE_KEY);
  return replaceFile(path.c_str(), bytes.data(), bytes.size());
}

// Loads a picture, a plain map text or a map file into level. A refused map text leaves level
// untouched; a picture with an error leaves it partly filled.
bool loadLevelSource(const std::string& path, LevelSource& level, std::string& error) {
  std::string text;
  if (!readLevelBytes(path, text, error)) return false;
  const bool scrambled = isMapFileName(path);
  if (!scrambled && isPicture(text)) {
    if (readPicture(text, level, error)) return true;
    error = path + ": " + error;
    return false;
  }
  if (!startsLikeMapText(text)) {
    error = path + (scrambled ? ": not a map file of this build" : ": neither a picture nor a map text");
    return false;
  }
  auto map = std::make_unique<MapText>();
  if (!readMapTextFrom(text, *map)) {
    error = path + ": cannot read";
    return false;
  }
  level = LevelSource();
  for (int i = 0; i < kCellCount; ++i) {
    const int32_t code = map->code[i];
    // The reader leaves every cell it does not reach, and every code past 15, empty.
    level.code[i] = code >= MapPushableBox && code < MapEmpty ? code : MapEmpty;
    // Value and route are taken just for the codes that use them; other cells keep the defaults
    // set by LevelSource().
    if (code == MapNumberedMushroom) level.value[i] = map->value[i];
    if (code == MapButterfly) level.route[i] = map->route[i];
  }
  level.hint = map->hint;
  for (char& c : level.hint)
    if (c == '^') c = ' ';
  return true;
}

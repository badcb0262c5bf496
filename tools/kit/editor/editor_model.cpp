// SPDX-License-Identifier: MIT
// The level editor's model: edits on a LevelSource, a plain history of whole levels for undo and
// redo, and saving the picture through a file beside the old one.
#include "editor/editor_model.h"

#include <sys/stat.h>

#include <cstdio>

#include "levels/hint.h"
#include "util/safe_file.h"

namespace {
// The limit for both routes and hints. The messages in setRoute and setHint spell it out as 255,
// so they must change with it.
constexpr size_t kLongestWord = kMapWordTokenLength;

bool onField(int32_t x, int32_t y) { return x >= 0 && x < kGridColumns && y >= 0 && y < kGridRows; }

// Relies on the map codes running without a gap from MapPushableBox to MapEmpty. MapEmpty passes,
// which lets place() hand it on to erase().
bool isPiece(int32_t code) { return code >= MapPushableBox && code <= MapEmpty; }
}  // namespace

const char* pieceName(int32_t code) {
  static const char* const kNames[] = {"crate",          "steel block",     "butterfly",     "player",
                                       "well",           "blue mushroom",   "red mushroom",  "purple mushroom",
                                       "golden mushroom", "numbered mushroom"};
  static const char* const kHats[] = {"hat 1", "hat 2", "hat 3", "hat 4", "hat 5", "hat 6"};
  // The code itself is the index, so kNames must stay in map code order. Hat kinds count from 1,
  // with 0 for no hat, hence the kind - 1 below.
  if (code >= MapPushableBox && code <= MapNumberedMushroom) return kNames[code];
  if (const int32_t kind = hatKindForCode(code)) return kHats[kind - 1];
  return "empty";
}

bool sameLevel(const LevelSource& a, const LevelSource& b) {
  // Values and routes count in every cell, whatever piece it holds, so place() and erase() reset
  // them; leftovers would make equal-looking levels differ.
  for (int i = 0; i < kCellCount; ++i)
    if (a.code[i] != b.code[i] || a.value[i] != b.value[i] || a.route[i] != b.route[i]) return false;
  return a.hint == b.hint;
}

bool writeFileSafely(const std::string& path, const std::string& text, std::string& error) {
  if (replaceFile(path.c_str(), text.data(), text.size())) return true;
  error = path + ": cannot write";
  return false;
}

bool EditorModel::open(const std::string& path, std::string& error) {
  path_ = path;
  level_ = LevelSource();
  // Otherwise an undo could bring a level of the previous file into this one.
  undo_.clear();
  redo_.clear();
  struct stat info;
  // A name that is not there yet is a new level; anything else must read as one.
  if (stat(path.c_str(), &info) != 0) {
    saved_ = level_;
    return true;
  }
  if (!loadLevelSource(path, level_, error)) return false;
  saved_ = level_;
  return true;
}

void EditorModel::remember() {
  // Called after an edit's checks and before its first change: a refused edit leaves no undo step
  // and keeps the redo list.
  undo_.push_back(level_);
  redo_.clear();
}

bool EditorModel::place(int32_t x, int32_t y, int32_t code) {
  // onField() comes first because codeAt() does not check its index. Placing a butterfly on a
  // butterfly stops here, so its route is not reset to the default.
  if (!onField(x, y) || !isPiece(code) || codeAt(x, y) == code) return false;
  // Must come before remember(): erase() records its own step, and a second one would make an undo
  // appear to do nothing.
  if (code == MapEmpty) return erase(x, y);
  remember();
  // The old player goes after remember(), so a single undo puts it back and removes the new one.
  if (code == MapPlayer)
    for (int32_t& other : level_.code)
      if (other == MapPlayer) other = MapEmpty;
  // Cells are stored column by column: (2, 3) is 2 * kGridRows + 3.
  const int32_t cell = x * kGridRows + y;
  level_.code[cell] = code;
  level_.route[cell] = code == MapButterfly ? kDefaultRoute : "";
  level_.value[cell] = code == MapNumberedMushroom ? kDefaultValue : 0;
  return true;
}

bool EditorModel::erase(int32_t x, int32_t y) {
  if (!onField(x, y) || codeAt(x, y) == MapEmpty) return false;
  remember();
  const int32_t cell = x * kGridRows + y;
  level_.code[cell] = MapEmpty;
  level_.route[cell].clear();
  level_.value[cell] = 0;
  return true;
}

bool EditorModel::setRoute(int32_t x, int32_t y, const std::string& route, std::string& error) {
  if (!onField(x, y) || codeAt(x, y) != MapButterfly) {
    error = "no butterfly in this cell";
    return false;
  }
  if (route.empty() || route.size() > kLongestWord) {
    error = "a route has 1 to 255 characters (X: free flight)";
    return false;
  }
  for (char c : route)
    if (c <= ' ' || c > '~') {
      error = "a route is one word: u d l r moves, X free flight";
      return false;
    }
  // An unchanged route succeeds without an undo step, and the redo list survives.
  if (route == level_.route[x * kGridRows + y]) return true;
  remember();
  level_.route[x * kGridRows + y] = route;
  return true;
}

bool EditorModel::setValue(int32_t x, int32_t y, int32_t value, std::string& error) {
  if (!onField(x, y) || codeAt(x, y) != MapNumberedMushroom) {
    error = "no numbered mushroom in this cell";
    return false;
  }
  // Negating the limit rather than value avoids overflow for the smallest int32_t.
  if (value > kLargestValue || value < -kLargestValue) {
    error = "a value is a whole number from -1000000 to 1000000";
    return false;
  }
  if (value == level_.value[x * kGridRows + y]) return true;
  remember();
  level_.value[x * kGridRows + y] = value;
  return true;
}

bool EditorModel::setHint(const std::string& text, std::string& error) {
  // Spaces at either end would not survive the picture; they mean nothing on the banner either.
  const size_t first = text.find_first_not_of(' ');
  // "  go left " gives first 2 and last 8, so 7 characters: "go left". A text of spaces alone
  // becomes the empty hint. The length limit applies after this trimming.
  const std::string hint = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (hint.size() > kLongestWord) {
    error = "a hint has at most 255 characters";
    return false;
  }
  for (char c : hint)
    if (!hintByteAllowed(static_cast<unsigned char>(c)) || c == '^') {
      error = "a hint is plain text without ^";
      return false;
    }
  if (hint == level_.hint) return true;
  remember();
  level_.hint = hint;
  return true;
}

bool EditorModel::undo() {
  if (undo_.empty()) return false;
  // saved_ stays put, so stepping back to the saved level makes unsaved() false again.
  redo_.push_back(level_);
  level_ = undo_.back();
  undo_.pop_back();
  return true;
}

bool EditorModel::redo() {
  if (redo_.empty()) return false;
  undo_.push_back(level_);
  level_ = redo_.back();
  redo_.pop_back();
  return true;
}

bool EditorModel::save(std::string& error) {
  // Checked before the file is touched, so a level that cannot be written as a picture leaves the
  // old file whole.
  const std::string problem = pictureProblem(level_);
  if (!problem.empty()) {
    error = path_ + ": " + problem;
    return false;
  }
  if (!writeFileSafely(path_, writePicture(level_), error)) return false;
  // Only reached after a successful write. The history is kept, so edits can be undone past a
  // save.
  saved_ = level_;
  return true;
}

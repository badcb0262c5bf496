// SPDX-License-Identifier: MIT
// The level editor's model, without a window: the level being edited, the file it came from and
// is saved to, every edit (place, erase, route, value, hint) with undo and redo, and whether the
// level differs from the file. The window turns clicks and keys into these calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "level_source.h"

// A freshly placed butterfly flies freely and a freshly placed numbered mushroom is worth this
// much, so every level the editor holds can be written and read back.
constexpr const char* kDefaultRoute = "X";
constexpr int32_t kDefaultValue = 100;
// The numbered values the editor takes: beyond them the checker reports a typing slip.
constexpr int32_t kLargestValue = 1000000;

// True when the two levels hold the same codes, routes, values and hint.
bool sameLevel(const LevelSource& a, const LevelSource& b);

// Writes text to path whole: a temporary file beside it, flushed and renamed over it. False with
// one line in error when it cannot; path is then as it was.
bool writeFileSafely(const std::string& path, const std::string& text, std::string& error);

class EditorModel {
 public:
  // Opens path: a level in any form the kit reads, or, when there is no such file, an empty field
  // that a save creates. False with one line in error for a file that exists but is not a level.
  bool open(const std::string& path, std::string& error);

  const LevelSource& level() const { return level_; }
  const std::string& path() const { return path_; }
  // Saves go to path from now on (a packed map file is not written over with a picture).
  void saveTo(const std::string& path) { path_ = path; }
  // True when the level differs from the one last opened or saved.
  bool unsaved() const { return !sameLevel(level_, saved_); }

  // Puts the piece of map code into cell (x, y), replacing what was there. The player stands in
  // one cell only: a second one moves it. A butterfly gets kDefaultRoute and a numbered mushroom
  // kDefaultValue. False, changing nothing, when the cell already holds that piece, the cell is
  // off the field or code is no piece.
  bool place(int32_t x, int32_t y, int32_t code);
  // Empties cell (x, y). False when it is empty already or off the field.
  bool erase(int32_t x, int32_t y);
  // Sets the route of the butterfly in cell (x, y): one word, 1..255 characters. False, with the
  // reason in error, on a cell without a butterfly or a bad route.
  bool setRoute(int32_t x, int32_t y, const std::string& route, std::string& error);
  // Sets the value of the numbered mushroom in cell (x, y), within kLargestValue either way.
  // False, with the reason in error, on a cell without one or a value out of range.
  bool setValue(int32_t x, int32_t y, int32_t value, std::string& error);
  // Sets the hint (plain words, at most 255 characters, no '^', which the map text keeps for its
  // spaces). False, with the reason in error, otherwise.
  bool setHint(const std::string& hint, std::string& error);

  // Steps back to the level before the last edit, or forward again after an undo. False when
  // there is nothing to undo or redo. A new edit forgets what could be redone.
  bool undo();
  bool redo();

  // Writes the level to path as a picture, safely. False with one line in error; the file is
  // then as it was and the level still counts as unsaved.
  bool save(std::string& error);

 private:
  // Keeps the level as it stands for undo before an edit changes it.
  void remember();
  int32_t& codeAt(int32_t x, int32_t y) { return level_.code[x * kGridRows + y]; }

  LevelSource level_;
  LevelSource saved_;
  std::string path_;
  std::vector<LevelSource> undo_;
  std::vector<LevelSource> redo_;
};

// The piece names the editor shows, by map code ("red mushroom"); "empty" for MapEmpty.
const char* pieceName(int32_t code);

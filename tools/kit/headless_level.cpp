// SPDX-License-Identifier: MIT
// Opening a level for headless play: the scratch directory and LEVEL read, descrambled when it is
// a map file, turned into its map text when it is a picture, checked for plain text and handed to
// the game's own loader as a one-level pack.
#include "headless_level.h"

#include <unistd.h>

#include <filesystem>

#include "cli.h"
#include "level_source.h"
#include "levels/hint.h"

namespace fs = std::filesystem;

namespace {
const char* const kPackName = "level";

bool readLevelText(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = path + ": no such level file";
    return false;
  }
  if (!readLevelBytes(path, text, error)) return false;
  const bool scrambled = isMapFileName(path);
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The bytes a hint may hold, and the blanks between words: a file of other bytes is no map text.
    if (!hintByteAllowed(c) && c != '\n' && c != '\r' && c != '\t') {
      error = path + (scrambled ? ": not a map file of this build (byte " : ": not a plain map text (byte ") +
              std::to_string(i) + " is not text)";
      return false;
    }
  }
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    error = path + ": empty map";
    return false;
  }
  if (!scrambled && isPicture(text)) {
    const std::string picture = text;
    if (mapTextOf(picture, text, error)) return true;
    error = path + ": " + error;
    return false;
  }
  // Every map begins with a cell code; text scrambled with another key does not.
  if (!startsLikeMapText(text)) {
    error = path + (scrambled ? ": not a map file of this build (no cell code at its start)"
                              : ": not a plain map text (no cell code at its start)");
    return false;
  }
  return true;
}

bool playerOnField(Game& g) {
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y)
      if (g.cellAt(x, y).occupant == &g.player(0)) return true;
  return false;
}
}  // namespace

bool carriedOption(const std::string& option, const char* value, CarriedIn& carried, std::string& error) {
  if (option == "--life") {
    // Life at 0 or below is death on the first tick; the bounds keep every meal and strike of a
    // level far from overflow.
    if (!parseCount(value, 1, 1000000, &carried.life)) error = "--life takes a whole number 1..1000000";
    return true;
  }
  if (option == "--score") {
    if (!parseCount(value, -1000000000, 1000000000, &carried.score))
      error = "--score takes a whole number -1000000000..1000000000";
    return true;
  }
  return false;
}

bool ScratchDir::enter() {
  if (!path_.empty()) return true;
  std::error_code ec;
  std::string templ = (fs::temp_directory_path(ec) / "morvane-kit-XXXXXX").string();
  if (ec || !mkdtemp(templ.data())) return false;
  oldDir_ = fs::current_path(ec).string();
  fs::current_path(templ, ec);
  if (ec) {
    fs::remove(templ, ec);
    return false;
  }
  path_ = templ;
  return true;
}

ScratchDir::~ScratchDir() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::current_path(oldDir_, ec);
  fs::remove_all(path_, ec);
}

bool startHeadlessLevel(const std::string& level, uint32_t seed, bool wiz, const CarriedIn& carried,
                        ScratchDir& scratch, std::unique_ptr<HeadlessRun>& run, std::string& error) {
  const bool random = level == "random";
  std::string text;
  if (!random && !readLevelText(level, text, error)) return false;
  if (!scratch.enter()) {
    error = "cannot make a scratch directory in the temporary folder (TMPDIR, else /tmp)";
    return false;
  }
  if (!random) {
    std::error_code ec;
    fs::create_directory("maps", ec);
    writeMapFile(std::string("maps/") + kPackName + "1.mrl", text);
  }
  run = std::make_unique<HeadlessRun>(seed, wiz);
  // Set before the map loads, so its restart penalty counts from the carried score.
  run->record().player(0).life = carried.life;
  run->record().player(0).score = carried.score;
  if (!random) {
    run->loadPack(kPackName);
    if (!playerOnField(run->record())) {
      error = level + ": no player on the field (a map needs one cell code 3)";
      run.reset();
      return false;
    }
  }
  run->beginPlay();
  return true;
}

// morvane-kit map: packs a plain map text into the game's scrambled map file and back, and checks
// a map the way the game will read it, so a level designer never needs a hex editor.
#include "map_command.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli.h"
#include "levels/hint.h"
#include "levels/map_text.h"
#include "levels/scramble.h"
#include "media/font.h"

namespace {
// Far more than the largest map (187 codes, 187 routes of 255 characters and a hint).
constexpr long kLargestMapFile = 1 << 20;
// A numbered mushroom worth more than this (either way) is a typing slip, not a level design.
constexpr int32_t kLargestSensibleValue = 1000000;

const Help kHelp = {
    "map pack IN.txt OUT.mrl | map unpack IN.mrl OUT.txt | map check FILE",
    "  pack scrambles a plain map text into the game's map file; unpack turns one back into text.\n"
    "  check reads FILE as the game reads it (scrambled when its name ends in .mrl, else plain text)\n"
    "  and prints one line per problem, naming the cell; status 0 only when the map is clean.\n"
    "  The text format is described in docs/maps.md."};

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads path whole, descrambled when scrambled is set. False with a one-line reason.
bool readMapBytes(const std::string& path, bool scrambled, std::string& bytes, std::string& error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = path + ": cannot read";
    return false;
  }
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && static_cast<long>(bytes.size()) <= kLargestMapFile)
    bytes.append(buffer, got);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) {
    error = path + ": cannot read";
    return false;
  }
  if (static_cast<long>(bytes.size()) > kLargestMapFile) {
    error = path + ": too large to be a map file";
    return false;
  }
  if (scrambled)
    scrambleBytes(bytes, MORVANE_MAP_SCRAMBLE_KEY);
  return true;
}

std::string cellName(int index) {
  return "cell (" + std::to_string(index / kGridRows) + ", " + std::to_string(index % kGridRows) + ")";
}

// The game leaves out every hint character its font has no glyph for: one line for each such
// character, in the order they first appear.
std::vector<std::string> undrawableHintProblems(const std::string& hint) {
  std::vector<std::string> problems;
  bool seen[256] = {};
  for (unsigned char c : hint) {
    if (seen[c] || glyphIndex(c) != kGlyphSkip) continue;
    seen[c] = true;
    const std::string what = c > 32 && c < 127 ? "character '" + std::string(1, static_cast<char>(c)) + "'"
                                               : "byte " + std::to_string(c);
    problems.push_back("hint " + what + " has no glyph in the font and is not shown");
  }
  return problems;
}

}  // namespace

std::vector<MapProblem> mapProblems(const MapText& map) {
  std::vector<MapProblem> problems;
  auto add = [&problems](int cell, std::string line) { problems.push_back({cell, std::move(line)}); };
  int players = 0, reds = 0;
  for (int i = 0; i < map.cellsRead; ++i) {
    const std::string cell = cellName(i);
    const int32_t code = map.code[i];
    const uint8_t flags = map.tokenFlags[i];
    if (flags & CodeTooLong) add(i, cell + ": code longer than 35 characters");
    if (flags & CodeNotANumber)
      add(i, cell + ": code is not a whole number (reads as " + std::to_string(code) + ")");
    if (code < MapPushableBox || code > MapEmpty)
      add(i, cell + ": code " + std::to_string(code) + " is not 0..16; the cell stays empty");
    if (flags & ValueTooLong) add(i, cell + ": value longer than 35 characters");
    if (flags & ValueNotANumber)
      add(i, cell + ": value is not a whole number (reads as " + std::to_string(map.value[i]) + ")");
    // Eaten, a numbered mushroom adds its value to the score; a few huge ones reach the score's limit.
    if (code == MapNumberedMushroom && (map.value[i] > kLargestSensibleValue || map.value[i] < -kLargestSensibleValue))
      add(i, cell + ": value " + std::to_string(map.value[i]) + " is outside -1000000..1000000 (the score stops at its limit)");
    if (flags & RouteTooLong) add(i, cell + ": route longer than 255 characters");
    if (flags & ExtraTokenMissing)
      add(i, cell + (code == MapNumberedMushroom ? ": code 9 needs a value after it, but the file ends"
                                                              : ": code 2 needs a route after it, but the file ends"));
    if (code == MapPlayer && ++players > 1)
      add(i, cell + ": a second player (code 3); the player stands at the last one");
    if (code == MapRedMushroom) ++reds;
  }
  if (map.cellsRead < kCellCount && !(map.cellsRead > 0 && (map.tokenFlags[map.cellsRead - 1] & ExtraTokenMissing)))
    add(map.cellsRead, cellName(map.cellsRead) + ": the file ends here; " + std::to_string(kCellCount - map.cellsRead) +
                       " cells are missing and stay empty");
  if (players == 0) add(-1, "no player (code 3)");
  if (reds == 0) add(-1, "no red mushroom (code 6): the level cannot be won");
  if (map.hintTooLong) add(-1, "hint longer than 255 characters");
  std::string hint = map.hint;
  for (char& c : hint)
    if (c == '^') c = ' ';
  char lines[kHintLines][kHintLineSize];
  if (!wrapText(hint.c_str(), lines)) add(-1, "hint needs more than five lines of 35 characters");
  for (std::string& line : undrawableHintProblems(hint)) add(-1, std::move(line));
  if (map.wordsAfterHint > 0)
    add(-1, std::to_string(map.wordsAfterHint) +
                       " words after the hint are ignored (write the hint's spaces as ^)");
  return problems;
}

bool mapTextProblems(std::string text, std::vector<MapProblem>& problems) {
  // The reader works on a stream, as in the game; the map is too big for the stack.
  auto map = std::make_unique<MapText>();
  FILE* stream = text.empty() ? std::tmpfile() : fmemopen(&text[0], text.size(), "rb");
  if (!stream) return false;
  readMapText(stream, *map);
  std::fclose(stream);
  problems = mapProblems(*map);
  return true;
}

bool checkMapFile(const std::string& path, std::vector<MapProblem>& problems, std::string& error) {
  std::string bytes;
  if (!readMapBytes(path, endsWith(path, ".mrl"), bytes, error)) return false;
  if (!mapTextProblems(std::move(bytes), problems)) {
    error = path + ": cannot read";
    return false;
  }
  return true;
}

namespace {
int checkMap(const std::string& path) {
  std::vector<MapProblem> problems;
  std::string error;
  if (!checkMapFile(path, problems, error)) return fail(error);
  for (const MapProblem& p : problems) std::printf("%s: %s\n", path.c_str(), p.line.c_str());
  if (!problems.empty()) return 1;
  std::printf("%s: ok\n", path.c_str());
  return 0;
}

// pack and unpack are the same copy: the scramble is its own inverse.
int convert(const std::string& in, const std::string& out) {
  FILE* source = std::fopen(in.c_str(), "rb");
  if (!source) return fail(in + ": cannot read");
  std::fclose(source);
  if (in == out) return fail(out + ": the output must not be the input");
  if (!scrambleCopyChecked(in.c_str(), out.c_str(), MORVANE_MAP_SCRAMBLE_KEY, false)) return fail(out + ": cannot write");
  return 0;
}
}  // namespace

int mapCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kHelp);
  if (argc < 3) return usageError(kHelp);
  const std::string sub = argv[2];
  if (sub != "pack" && sub != "unpack" && sub != "check")
    return fail("unknown map command \"" + sub + "\" (try morvane-kit map --help)");
  if (sub == "check" && argc == 4) return checkMap(argv[3]);
  if (sub != "check" && argc == 5) return convert(argv[3], argv[4]);
  return usageError(kHelp);
}

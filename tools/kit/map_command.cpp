// SPDX-License-Identifier: MIT
// morvane-kit map: packs a picture or a plain map text into the game's scrambled map file and back,
// draws any level as a picture, and checks a map the way the game will read it, so a level
// designer never needs a hex editor.
#include "map_command.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli.h"
#include "level_source.h"
#include "levels/hint.h"
#include "levels/map_text.h"
#include "player/butterfly.h"
#include "levels/scramble.h"
#include "media/font.h"
#include "util/safe_file.h"

namespace {
// A numbered mushroom worth more than this (either way) is a typing slip, not a level design.
constexpr int32_t kLargestSensibleValue = 1000000;

// Shown on request and also for a known subcommand with the wrong number of arguments, so the
// first line has to list each form mapCommand accepts.
const Help kHelp = {
    "map pack IN.txt OUT.mrl | map unpack IN.mrl OUT.txt | map check FILE | map draw LEVEL",
    "  pack scrambles a picture or a plain map text into the game's map file (a picture becomes its\n"
    "  map text first); unpack turns a map file back into its plain text, byte for byte.\n"
    "  check reads FILE as the game reads it (a map file when its name ends in .mrl, else a picture\n"
    "  or a plain map text) and prints one line per problem, naming the cell or the picture's line;\n"
    "  status 0 only when the map is clean. draw prints LEVEL (a picture, a map text or a map file)\n"
    "  as a picture. Both formats are described in docs/maps.md."};

// Turns a column-major index back into x and y: with 11 rows, index 25 is 25 / 11 = 2 and 25 % 11
// = 3, so "cell (2, 3)".
std::string cellName(int index) {
  return "cell (" + std::to_string(index / kGridRows) + ", " + std::to_string(index % kGridRows) + ")";
}

// The game leaves out every hint character its font has no glyph for: one line for each such
// character, in the order they first appear.
std::vector<std::string> undrawableHintProblems(const std::string& hint) {
  std::vector<std::string> problems;
  bool seen[256] = {};
  for (unsigned char c : hint) {
    // The loop variable is unsigned so that bytes above 127 index the table at 128 to 255; a
    // signed char would give a negative index. A character already reported is passed over.
    if (seen[c] || glyphIndex(c) != kGlyphSkip) continue;
    seen[c] = true;
    // Visible ASCII is quoted as itself; a space, a control byte or a byte above 126 is given by
    // its number, such as "byte 200", so the report stays readable on a terminal.
    const std::string what = c > 32 && c < 127 ? "character '" + std::string(1, static_cast<char>(c)) + "'"
                                               : "byte " + std::to_string(c);
    if (!hintByteAllowed(c))
      problems.push_back("hint " + what + " is a control byte, which no hint holds; the game leaves it out");
    else
      problems.push_back("hint " + what + " has no glyph in the font and is not shown");
  }
  return problems;
}

}  // namespace

// Walks the cells that were read, in index order, then adds the findings about the whole map,
// which carry cell -1. The flags are separate bits tested one by one, so a single cell can yield
// several lines.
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
    if (code == MapButterfly) {
      const std::string route = map.route[i];
      std::string why;
      // Counts the characters of the route that have an effect. It starts at the full length,
      // meaning nothing to report, and is lowered only when a part is left over.
      size_t flown = route.size();
      if (route.size() > 1 && route[0] == 'X') {
        flown = 1;
        why = "flies free from its leading X";
      } else {
        // The last character is left out because a halt there leaves nothing unflown. In a route
        // of five characters whose third has no direction, flown becomes 3 and the last two are
        // reported. Writing the bound as k + 1 also keeps an empty route from wrapping the
        // unsigned size.
        for (size_t k = 0; k + 1 < route.size(); ++k) {
          if (routeDirection(route[k]) < 0) {
            flown = k + 1;
            why = std::string("halts for good at '") + route[k] + "' (character " + std::to_string(k + 1) + ")";
            break;
          }
        }
      }
      if (flown < route.size())
        add(i, cell + ": route " + route + " " + why + "; \"" + route.substr(flown) + "\" after it is never flown");
    }
    if (flags & ExtraTokenMissing)
      add(i, cell + (code == MapNumberedMushroom ? ": code 9 needs a value after it, but the file ends"
                                                              : ": code 2 needs a route after it, but the file ends"));
    // The count goes up only for a player cell, so the first passes quietly and each further one
    // is reported at its own cell.
    if (code == MapPlayer && ++players > 1)
      add(i, cell + ": a second player (code 3); the player stands at the last one");
    if (code == MapRedMushroom) ++reds;
  }
  // When the last cell read lacks its value or route, the end of the file has been reported there
  // and is not repeated. The cellsRead > 0 test keeps the index from becoming -1 for an empty
  // text. In a field of 17 by 11 cells with 180 read, the line names cell (16, 4) and 7 missing
  // cells.
  if (map.cellsRead < kCellCount && !(map.cellsRead > 0 && (map.tokenFlags[map.cellsRead - 1] & ExtraTokenMissing)))
    add(map.cellsRead, cellName(map.cellsRead) + ": the file ends here; " + std::to_string(kCellCount - map.cellsRead) +
                       " cells are missing and stay empty");
  if (players == 0) add(-1, "no player (code 3)");
  if (reds == 0) add(-1, "no red mushroom (code 6): the level cannot be won");
  if (map.hintTooLong) add(-1, "hint longer than 255 characters");
  std::string hint = map.hint;
  // A map text writes the hint's spaces as ^. They are turned back before both checks below, so
  // that the wrapping and the glyph test see separate words.
  for (char& c : hint)
    if (c == '^') c = ' ';
  char lines[kHintLines][kHintLineSize];
  // The wrapped lines are scratch space; only whether the hint fitted matters here.
  if (!wrapText(hint.c_str(), lines)) add(-1, "hint needs more than five lines of 35 characters");
  for (std::string& line : undrawableHintProblems(hint)) add(-1, std::move(line));
  if (map.wordsAfterHint > 0)
    add(-1, std::to_string(map.wordsAfterHint) +
                       " words after the hint are ignored (write the hint's spaces as ^)");
  return problems;
}

// On success the caller's list is replaced, not added to; on failure it is left untouched.
bool mapTextProblems(const std::string& text, std::vector<MapProblem>& problems) {
  // The map is too big for the stack.
  auto map = std::make_unique<MapText>();
  if (!readMapTextFrom(text, *map)) return false;
  problems = mapProblems(*map);
  return true;
}

// Keeps two outcomes apart: a file that cannot be read returns false with error set, while a
// picture that cannot be parsed returns true with that one problem in the list.
bool checkMapFile(const std::string& path, std::vector<MapProblem>& problems, std::string& error) {
  std::string bytes, text;
  if (!readLevelBytes(path, bytes, error)) return false;
  std::string pictureError;
  // The bytes of a map file have already been descrambled by readLevelBytes, and are taken as map
  // text without asking whether they look like a picture.
  if (isMapFileName(path)) {
    text = bytes;
  } else if (!mapTextOf(bytes, text, pictureError)) {
    problems = {{-1, pictureError}};
    return true;
  }
  if (!mapTextProblems(text, problems)) {
    error = path + ": cannot read";
    return false;
  }
  return true;
}

namespace {
// Status 1 covers both an unreadable file and a map with problems. Problem lines go to stdout,
// each led by the path, and "ok" is printed only when the list is empty.
int checkMap(const std::string& path) {
  std::vector<MapProblem> problems;
  std::string error;
  if (!checkMapFile(path, problems, error)) return fail(error);
  for (const MapProblem& p : problems) std::printf("%s: %s\n", path.c_str(), p.line.c_str());
  if (!problems.empty()) return 1;
  std::printf("%s: ok\n", path.c_str());
  return 0;
}

// unpack is a plain copy back through the scramble, which is its own inverse.
int unpack(const std::string& in, const std::string& out) {
  std::string bytes, error;
  // The raw reader is needed here. readLevelBytes would already descramble a name ending in .mrl,
  // and the call below would then scramble it again.
  if (!readFileBytes(in, bytes, error)) return fail(error);
  if (outputIsInput(in, out)) return 1;
  scrambleBytes(bytes, MORVANE_MAP_SCRAMBLE_KEY);
  if (!replaceFile(out.c_str(), bytes.data(), bytes.size())) return fail(out + ": cannot write");
  return 0;
}

// A picture is converted to map text first and a plain map text goes through as it is. An input
// that is itself a .mrl file is descrambled on reading, so it is not scrambled twice.
int pack(const std::string& in, const std::string& out) {
  std::string bytes, text, error;
  if (!readLevelBytes(in, bytes, error)) return fail(error);
  if (outputIsInput(in, out)) return 1;
  if (!mapTextOf(bytes, text, error)) return fail(in + ": " + error);
  if (!writeMapFile(out, text)) return fail(out + ": cannot write");
  return 0;
}

int draw(const std::string& path) {
  LevelSource level;
  std::string error;
  if (!loadLevelSource(path, level, error)) return fail(error);
  // Asked before anything is printed, because a level with such a problem would give a picture
  // that reads back as a different level.
  const std::string problem = pictureProblem(level);
  if (!problem.empty()) return fail(path + ": " + problem);
  std::fputs(writePicture(level).c_str(), stdout);
  return 0;
}
}  // namespace

int mapCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kHelp);
  if (argc < 3) return usageError(kHelp);
  const std::string sub = argv[2];
  if (sub != "pack" && sub != "unpack" && sub != "check" && sub != "draw")
    return fail("unknown map command \"" + sub + "\" (try morvane-kit map --help)");
  // check and draw take one path, an argc of 4; pack and unpack take two, an argc of 5. Any other
  // count falls through to the usage error.
  if (sub == "check" && argc == 4) return checkMap(argv[3]);
  if (sub == "draw" && argc == 4) return draw(argv[3]);
  if (sub == "pack" && argc == 5) return pack(argv[3], argv[4]);
  if (sub == "unpack" && argc == 5) return unpack(argv[3], argv[4]);
  return usageError(kHelp);
}

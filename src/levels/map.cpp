// Hand-made levels: scrambled files go through the plain working copy "temp.dat", which is left
// empty after every load; the map text becomes pieces from the fixed pools, and the hint is
// wrapped for the get-ready banner. A missing map ends the pack.
#include "levels/map.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "levels/run.h"
#include "levels/setup.h"
#include "util/clock.h"
#include "util/words.h"

char hintLines[kHintLines][kHintLineSize];

namespace {
constexpr const char* kWorkingCopy = "temp.dat";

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

void placeCell(const MapText& map, int index) {
  Game& g = game();
  const int32_t x = index / kGridRows, y = index % kGridRows;
  const int32_t code = map.code[index];
  switch (code) {
    case MapPushableBox:
    case MapFixedBox:
      g.placeFromPool(g.boxes, g.boxCount, x, y, [code](EntBox& b) { b.setUpBox(code == MapPushableBox ? 1 : 0); });
      break;
    case MapButterfly:
      g.placeFromPool(g.butterflies, g.butterflyCount, x, y,
                    [&](EntButterfly& b) { b.setUpButterfly(map.route[index]); });
      break;
    case MapPlayer: {
      // The player stands in one cell only: a second player code moves it on and leaves the
      // earlier cell empty, so no cell points at a player that is not there.
      EntPlayer& p = g.player(0);
      if (g.cellAt(p.x, p.y).occupant == &p) g.cellAt(p.x, p.y).occupant = nullptr;
      p.setPosition(x, y);
      g.cellAt(x, y).occupant = &p;
      break;
    }
    case MapWell:
      g.placeFromPool(g.wells, g.wellCount, x, y, [](EntWell& w) { w.setUpWell(1); });
      break;
    case MapBlueMushroom:
      placeStalkedMushroom(x, y, VarietyB);
      break;
    case MapRedMushroom:
      placeStalkedMushroom(x, y, VarietyR);
      break;
    case MapPurpleMushroom:
      placeStalkedMushroom(x, y, VarietyP);
      break;
    case MapGoldenMushroom:
      placeStalkedMushroom(x, y, VarietyS);
      break;
    case MapNumberedMushroom:
      spawnNumberedMushroom(x, y, map.value[index]);
      break;
    default:
      if (int32_t kind = hatKindForCode(code))
        g.placeFromPool(g.hats, g.hatCount, x, y, [kind](EntHat& h) { h.setUpHat(kind); });
      break;  // any other code leaves the cell empty
  }
}

void emptyFieldAndPools() {
  Game& g = game();
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) g.cellAt(x, y).occupant = nullptr;
  emptyPiecePools();
}

void formatMapPath(char* path, size_t size) {
  Game& g = game();
  std::snprintf(path, size, "maps/%s%i.mrl", g.packName.c_str(), static_cast<int>(g.levelNumber));
}

// The pack has no further map: the run ends, its result is offered and the scores are shown.
void finishPack() {
  Game& g = game();
  EntPlayer& p = g.player(0);
  g.highScores.offerScore(p.score, g.levelNumber, p.life);
  g.menu.showGameEnd();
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

bool scrambleCopyChecked(const char* sourcePath, const char* destPath, int32_t key, bool syncToDisk) {
  FILE* source = std::fopen(sourcePath, "rb");
  FILE* dest = std::fopen(destPath, "wb");
  if (!source || !dest) {
    if (source) std::fclose(source);
    if (dest) std::fclose(dest);
    return false;
  }
  const unsigned char mask = static_cast<unsigned char>(key & 0xFF);
  unsigned char buffer[4096];
  bool ok = true;
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, source)) > 0) {
    for (size_t i = 0; i < got; ++i) buffer[i] ^= mask;
    if (std::fwrite(buffer, 1, got, dest) != got) {
      ok = false;
      break;
    }
  }
  if (std::ferror(source)) ok = false;
  if (std::fflush(dest) != 0) ok = false;
  if (ok && syncToDisk && fsync(fileno(dest)) != 0) ok = false;
  if (std::fclose(dest) != 0) ok = false;
  std::fclose(source);
  return ok;
}

bool scrambleCopy(const char* sourcePath, const char* destPath, int32_t key) {
  return scrambleCopyChecked(sourcePath, destPath, key, false);
}

void blankFile(const char* path) {
  if (FILE* file = std::fopen(path, "wb")) std::fclose(file);
}

bool currentMapExists() {
  char path[64];
  formatMapPath(path, sizeof path);
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

void loadMapLevel() {
  Game& g = game();
  char path[64];
  formatMapPath(path, sizeof path);
  repaintGridImage();
  g.player(0).moving = 0;
  emptyFieldAndPools();
  std::memset(g.levelHint, 0, sizeof g.levelHint);

  if (!currentMapExists()) {
    std::memset(hintLines, 0, sizeof hintLines);
    finishPack();
    return;
  }
  scrambleCopy(path, kWorkingCopy, MORVANE_MAP_SCRAMBLE_KEY);
  if (FILE* plain = std::fopen(kWorkingCopy, "rb")) {
    // Kept out of the stack and the heap: a level load allocates nothing.
    static MapText map;
    readMapText(plain, map);
    std::fclose(plain);
    for (int i = 0; i < kCellCount; ++i) placeCell(map, i);
    static_assert(sizeof map.hint <= sizeof g.levelHint, "the hint fits the level's hint");
    std::memcpy(g.levelHint, map.hint, sizeof map.hint);
    for (char& c : g.levelHint)
      if (c == '^') c = ' ';
  }
  wrapHint();
  blankFile(kWorkingCopy);

  if (firstSetupFlag) {
    firstSetupFlag = false;
  } else {
    g.readyStartTicks = static_cast<int32_t>(ticksNow());
    g.levelStarted = 0;
  }
  g.levelSource = 1;
  g.levelStartScore = g.player(0).score;
}

bool wrapText(const char* text, char (&lines)[kHintLines][kHintLineSize]) {
  std::memset(lines, 0, sizeof lines);
  const int length = static_cast<int>(strnlen(text, kHintSize));
  int start = 0;
  for (int line = 0; line < kHintLines && start < length; ++line) {
    int shown = length - start, next = length;
    if (shown > kHintLineWidth) {
      // The line takes the text before the last space among the next 36 characters, and the
      // space is dropped; without one it is broken hard after 35 characters.
      int space = kHintLineWidth;
      while (space > 0 && text[start + space] != ' ') --space;
      shown = space > 0 ? space : kHintLineWidth;
      next = start + (space > 0 ? space + 1 : kHintLineWidth);
    }
    std::memcpy(lines[line], text + start, static_cast<size_t>(shown));
    start = next;
  }
  return start >= length;
}

void wrapHint() { wrapText(game().levelHint, hintLines); }

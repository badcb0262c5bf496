// Reading and writing "settings.txt". The file is small text a player may open and edit; only
// the exact lines the game writes are understood, and anything else is passed over.
#include "frontend/settings.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "frontend/menu.h"
#include "util/safe_file.h"

namespace {
constexpr const char* kNewSettingsFile = "settings.new";

struct Setting {
  const char* name;
  const char* onWord;   // the value that sets the flag
  const char* offWord;  // the value that clears it
  uint8_t Menu::*flag;
};

const Setting kSettings[] = {
    {"sound", "on", "off", &Menu::soundOn},
    {"colour-blind", "on", "off", &Menu::colourBlind},
    {"system", "wiz", "gp2x", &Menu::wizSystem},
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next word of [at, end) into word (start and length); false when there is none.
bool nextWord(const char*& at, const char* end, const char*& word, size_t& length) {
  while (at < end && isBlank(*at)) ++at;
  word = at;
  while (at < end && !isBlank(*at)) ++at;
  length = static_cast<size_t>(at - word);
  return length > 0;
}

bool wordIs(const char* word, size_t length, const char* expected) {
  return std::strlen(expected) == length && std::memcmp(word, expected, length) == 0;
}

// Applies one line if it is exactly a known name and one of its two values.
void applyLine(const char* at, const char* end, Menu& menu) {
  const char *name, *value, *extra;
  size_t nameLength, valueLength, extraLength;
  if (!nextWord(at, end, name, nameLength) || name[0] == '#') return;
  if (!nextWord(at, end, value, valueLength) || nextWord(at, end, extra, extraLength)) return;
  for (const Setting& s : kSettings) {
    if (!wordIs(name, nameLength, s.name)) continue;
    if (wordIs(value, valueLength, s.onWord)) menu.*s.flag = 1;
    if (wordIs(value, valueLength, s.offWord)) menu.*s.flag = 0;
  }
}
}  // namespace

void loadSettings(Menu& menu) {
  FILE* file = std::fopen(kSettingsFile, "rb");
  if (!file) return;
  char text[kMaxSettingsBytes + 1];
  const size_t size = std::fread(text, 1, sizeof text, file);
  const bool readWhole = !std::ferror(file) && size <= static_cast<size_t>(kMaxSettingsBytes);
  std::fclose(file);
  if (!readWhole) return;
  const char* end = text + size;
  for (const char* line = text; line < end;) {
    const char* lineEnd = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    if (!lineEnd) lineEnd = end;
    applyLine(line, lineEnd, menu);
    line = lineEnd + 1;
  }
}

bool saveSettings(const Menu& menu) {
  FILE* file = std::fopen(kNewSettingsFile, "wb");
  if (!file) return false;
  bool ok = std::fputs("# Morvane settings, written by the game\n", file) >= 0;
  for (const Setting& s : kSettings)
    ok = std::fprintf(file, "%s %s\n", s.name, menu.*s.flag ? s.onWord : s.offWord) > 0 && ok;
  ok = closeSynced(file) && ok;
  return finishReplacement(kNewSettingsFile, kSettingsFile, ok);
}

// SPDX-License-Identifier: MIT
// Reading and writing "settings.txt". The file is small text a player may open and edit; only
// the exact lines the game writes are understood, and anything else is passed over.
#include "frontend/settings.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "frontend/menu.h"
#include "util/safe_file.h"
#include "util/text_file.h"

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
  char text[kMaxSettingsBytes];
  size_t size;
  if (readTextFile(kSettingsFile, text, sizeof text, size) != TextFileRead::Read) return;
  forEachLine(text, size, [&menu](const char* line, const char* end) { applyLine(line, end, menu); });
}

bool saveSettings(const Menu& menu) {
  Replacement r;
  if (!beginReplacement(kSettingsFile, kNewSettingsFile, r)) return false;
  bool ok = std::fputs("# Morvane settings, written by the game\n", r.file) >= 0;
  for (const Setting& s : kSettings)
    ok = std::fprintf(r.file, "%s %s\n", s.name, menu.*s.flag ? s.onWord : s.offWord) > 0 && ok;
  return endReplacement(r, ok);
}

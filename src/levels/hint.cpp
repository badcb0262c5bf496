// SPDX-License-Identifier: MIT
// The hint wrapped for the get-ready banner: lines break at spaces, a long stretch without one is
// broken hard, and what does not fit in five lines is not shown.
#include "levels/hint.h"

#include <cstring>

#include "core/game.h"

char hintLines[kHintLines][kHintLineSize];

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

// SPDX-License-Identifier: MIT
// The field's legend: a character for every map code, and for the mushrooms and hats in play
// through the code that places them.
#include "levels/legend.h"

#include "levels/map_text.h"
#include "pieces/mushroom.h"

char legendForCode(int32_t code) {
  static const char kPieces[] = "o#f@wbrpgn";  // codes 0..9
  if (code >= MapPushableBox && code <= MapNumberedMushroom) return kPieces[code];
  if (code >= MapFirstHat && code <= MapLastHat) return legendForHatKind(hatKindForCode(code));
  return '.';
}

int32_t codeForLegend(char c) {
  for (int32_t code = MapPushableBox; code <= MapEmpty; ++code)
    if (legendForCode(code) == c) return code;
  return -1;
}

char legendForVariety(int32_t variety) {
  switch (variety) {
    case VarietyR: return legendForCode(MapRedMushroom);
    case VarietyP: return legendForCode(MapPurpleMushroom);
    case VarietyB: return legendForCode(MapBlueMushroom);
    case VarietyS: return legendForCode(MapGoldenMushroom);
    case Numbered: return legendForCode(MapNumberedMushroom);
    case Exit: return kLegendExit;
    default: return '?';
  }
}

char legendForHatKind(int32_t kind) { return kind >= 1 && kind <= 6 ? static_cast<char>('0' + kind) : '?'; }

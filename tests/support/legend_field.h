// SPDX-License-Identifier: MIT
// Builds the current game record's field from a picture in the headless report's legend (up to
// 11 rows of up to 17 characters from the top-left corner, the rest empty; '@' player 0, 'o' crate,
// '#' steel, 'r' 'p' 'b' 'g' 'n' 'e' mushrooms, 'w' well, '1'..'6' hat of that kind, 'f' butterfly
// on a halted route), so tests draw the field they need.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/field.h"

inline void setLegendField(const std::vector<std::string>& rows) {
  Game& g = game();
  clearField();
  for (EntMushroom& m : g.mushrooms) m.active = 0;
  g.mushroomCount = g.boxCount = g.wellCount = g.hatCount = g.butterflyCount = 0;
  for (int y = 0; y < kGridRows && y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < kGridColumns && x < static_cast<int>(rows[y].size()); ++x) {
      const char c = rows[y][x];
      if (c == '@') {
        putPiece(g.player(0), x, y);
      } else if (c == 'o' || c == '#') {
        g.placeFromPool(g.boxes, g.boxCount, x, y, [c](EntBox& b) { b.setUpBox(c == 'o'); });
      } else if (const char* v = std::strchr("rpbgne", c); v && c) {
        const int32_t variety = static_cast<int32_t>(v - "rpbgne") + VarietyR;
        g.placeFromPool(g.mushrooms, g.mushroomCount, x, y, [variety](EntMushroom& m) { m.setUpMushroom(variety); });
      } else if (c == 'w') {
        g.placeFromPool(g.wells, g.wellCount, x, y, [](EntWell& w) { w.setUpWell(1); });
      } else if (c >= '1' && c <= '6') {
        g.placeFromPool(g.hats, g.hatCount, x, y, [c](EntHat& h) { h.setUpHat(c - '0'); });
      } else if (c == 'f') {
        g.placeFromPool(g.butterflies, g.butterflyCount, x, y, [](EntButterfly& b) { b.setUpButterfly("s"); });
      }
    }
  }
}

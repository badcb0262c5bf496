// Builds the current game record's field from a picture in the headless report's legend (up to
// 11 rows of up to 17 characters from the top-left corner, the rest empty; '@' player 0, 'o' crate, '#' steel, 'r' 'p' 'b' 'g' 'n' 'e' mushrooms, 'w'
// well, 'h' hat of kind 3, 'f' butterfly on a halted route), so tests draw the field they need.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "core/game.h"

inline void setLegendField(const std::vector<std::string>& rows) {
  Game& g = game();
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) g.cellAt(x, y).occupant = nullptr;
  for (EntMushroom& m : g.mushrooms) m.active = 0;
  g.mushroomCount = g.boxCount = g.wellCount = g.hatCount = g.butterflyCount = 0;
  for (int y = 0; y < kGridRows && y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < kGridColumns && x < static_cast<int>(rows[y].size()); ++x) {
      BaseEntity* piece = nullptr;
      const char c = rows[y][x];
      if (c == '@') {
        piece = &g.player(0);
      } else if (c == 'o' || c == '#') {
        g.boxes[g.boxCount].setUpBox(c == 'o');
        piece = &g.boxes[g.boxCount++];
      } else if (const char* v = std::strchr("rpbgne", c); v && c) {
        g.mushrooms[g.mushroomCount].setUpMushroom(static_cast<int32_t>(v - "rpbgne") + VarietyR);
        piece = &g.mushrooms[g.mushroomCount++];
      } else if (c == 'w') {
        g.wells[g.wellCount].setUpWell(1);
        piece = &g.wells[g.wellCount++];
      } else if (c == 'h') {
        g.hats[g.hatCount].setUpHat(3);
        piece = &g.hats[g.hatCount++];
      } else if (c == 'f') {
        g.butterflies[g.butterflyCount].setUpButterfly("s");
        piece = &g.butterflies[g.butterflyCount++];
      }
      if (!piece) continue;
      piece->setPosition(x, y);
      g.cellAt(x, y).occupant = piece;
    }
  }
}

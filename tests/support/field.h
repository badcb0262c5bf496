// SPDX-License-Identifier: MIT
// Field helpers shared by the tests: emptying every cell, counting the cells that match, and
// putting a piece into a cell by hand (pool pieces go in through Game::placeFromPool).
#pragma once
#include <cstdint>

#include "core/game.h"

// Empties every cell of the current game record's field; the pools and the pieces keep their state.
inline void clearField() {
  Game& g = game();
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) g.cellAt(x, y).occupant = nullptr;
}

// The number of cells whose occupant (possibly null) passes test.
template <class Test>
int countCells(Test test) {
  int n = 0;
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) n += test(game().cellAt(x, y).occupant) ? 1 : 0;
  return n;
}

// The number of cells holding a mushroom of variety.
inline int mushroomsOnField(int32_t variety) {
  return countCells([variety](const BaseEntity* o) {
    return o && o->kind == KindMushroom && static_cast<const EntMushroom*>(o)->variety == variety;
  });
}

// Moves piece to (x, y) and points that cell at it; the cell it left is not touched.
inline void putPiece(BaseEntity& piece, int32_t x, int32_t y) {
  piece.setPosition(x, y);
  game().cellAt(x, y).occupant = &piece;
}

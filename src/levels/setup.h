// SPDX-License-Identifier: MIT
// Placement operations shared by every level builder: a random empty cell, scattered boxes and
// mushrooms standing on a stalk painted into the field background, the emptying of the field and
// pools, butterflies and the Exit; and the spawn of the random runs' timed well and hat.
#pragma once
#include <cstdint>

#include "core/entity.h"
#include "core/game.h"
#include "media/sound.h"

// A random cell with no occupant.
GridPos randomEmptyCell();
// Puts min+1 .. max boxes, all pushable or all fixed, into random empty cells.
void scatterBoxes(int32_t min, int32_t max, uint8_t pushable);
// Puts one stalked mushroom of variety into cell (x, y) if it is empty.
void placeStalkedMushroom(int32_t x, int32_t y, int32_t variety);
// Puts min+1 .. max stalked mushrooms of variety into random empty cells.
void scatterStalkedMushrooms(int32_t min, int32_t max, int32_t variety);
// Paints the clean field background over gridImage, wiping the stalks of the last level.
void repaintGridImage();
// Empties every cell that does not hold a player; the players keep their cells.
void clearFieldAroundPlayers();
// Empties the piece pools: every mushroom inactive, every count 0, and the timed well and hat
// (entry 0 of their pools) out of play.
void emptyPiecePools();
// The start of every level built around the player: the clean background, the field emptied but
// for the players, the pools emptied.
void clearLevelAroundPlayers();
// The random level's butterflies, free flying in random empty cells: a fresh draw of 0..4 before
// each decides whether another comes (none with chance 1/5, four with chance 24/625).
void placeRandomButterflies();
// Puts the next mushroom entry into cell as an Exit; nothing when the pool is full or the cell
// is off the field.
void placeExit(GridPos cell);

// The spawn of a random run's timer: shows piece (entry 0 of its pool, which no count covers),
// set up by setUp, in a random empty cell with the show sound. Nothing while it is active or when
// the field is full.
template <class Piece, class SetUp>
void spawnTimedPiece(Piece& piece, SetUp setUp) {
  if (piece.active) return;
  const GridPos cell = randomEmptyCell();
  if (cell.x < 0) return;
  piece.setPosition(cell.x, cell.y);
  setUp(piece);
  game().cellAt(cell.x, cell.y).occupant = &piece;
  playSound("sounds/wellshow.wav");
}

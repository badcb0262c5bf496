// SPDX-License-Identifier: MIT
// Placement shared by every level builder: random empty cells, scattered boxes, and mushrooms
// on a stalk painted into the field background, the emptying of field and pools, butterflies and
// the Exit. Every operation ends, even on a full field.
#include "levels/setup.h"

#include "core/game.h"
#include "media/pixels.h"
#include "util/random.h"

namespace {
bool anyEmptyCell() {
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y)
      if (!game().cellAt(x, y).occupant) return true;
  return false;
}

bool occupied(int32_t x, int32_t y) { return game().cellAt(x, y).occupant != nullptr; }

// Moves (x, y) on to a random empty cell unless it already is one. False on a full field.
bool findEmptyCandidate(int32_t& x, int32_t& y) {
  if (!occupied(x, y)) return true;
  GridPos cell = randomEmptyCell();
  x = cell.x;
  y = cell.y;
  return x >= 0;
}

void paintStalk(const Cell& cell) {
  Game& g = game();
  drawImage(g.images.find("sprites/stalk.fif"), g.gridImage, cell.screenX + 3, cell.screenY + 3);
}

// Sets up the next mushroom entry of variety at (x, y), puts it on the field with its stalk.
void addStalkedMushroom(int32_t x, int32_t y, int32_t variety) {
  Game& g = game();
  if (g.placeFromPool(g.mushrooms, g.mushroomCount, x, y, [variety](EntMushroom& m) { m.setUpMushroom(variety); }))
    paintStalk(g.cellAt(x, y));
}
}  // namespace

GridPos randomEmptyCell() {
  // On a full field no draw could ever succeed; the caller gets the off-field (-1, -1).
  if (!anyEmptyCell()) return GridPos(-1, -1);
  int32_t x, y;
  do {
    x = randomRange(0, kGridColumns);
    y = randomRange(0, kGridRows);
  } while (occupied(x, y));
  return GridPos(x, y);
}

namespace {
// The walk both scatters share: a first candidate, then min+1 .. max pieces, each moved on to an
// empty cell. As many as fit: the pool (count) and the free cells both bound the number placed.
template <typename Place>
void scatter(int32_t min, int32_t max, const int32_t& count, Place place) {
  if (count >= kPoolSize || max <= min) return;
  int32_t x = randomRange(0, kGridColumns);
  int32_t y = randomRange(0, kGridRows);
  int32_t n = randomRange(min + 1, max + 1);
  for (int32_t i = 0; i < n && count < kPoolSize; ++i) {
    if (!findEmptyCandidate(x, y)) return;
    place(x, y);
  }
}
}  // namespace

void scatterBoxes(int32_t min, int32_t max, uint8_t pushable) {
  Game& g = game();
  scatter(min, max, g.boxCount, [&](int32_t x, int32_t y) {
    g.placeFromPool(g.boxes, g.boxCount, x, y, [pushable](EntBox& box) { box.setUpBox(pushable); });
  });
}

void placeStalkedMushroom(int32_t x, int32_t y, int32_t variety) {
  if (game().mushroomCount >= kPoolSize || occupied(x, y)) return;
  addStalkedMushroom(x, y, variety);
}

void scatterStalkedMushrooms(int32_t min, int32_t max, int32_t variety) {
  scatter(min, max, game().mushroomCount, [variety](int32_t x, int32_t y) { addStalkedMushroom(x, y, variety); });
}

void repaintGridImage() {
  Game& g = game();
  drawImage(g.images.find("sprites/grid.fif"), g.gridImage, 0, 0);
}

void clearFieldAroundPlayers() {
  Game& g = game();
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      Cell& c = g.cellAt(x, y);
      if (c.occupant && c.occupant->kind != KindPlayer) c.occupant = nullptr;
    }
  }
}

void emptyPiecePools() {
  Game& g = game();
  for (EntMushroom& m : g.mushrooms) m.active = 0;
  g.mushroomCount = 0;
  g.boxCount = 0;
  g.wellCount = 0;
  g.hatCount = 0;
  g.butterflyCount = 0;
  g.wells[0].active = 0;
  g.hats[0].active = 0;
}

void clearLevelAroundPlayers() {
  repaintGridImage();
  clearFieldAroundPlayers();
  emptyPiecePools();
}

void placeRandomButterflies() {
  Game& g = game();
  for (int32_t i = 0;; ++i) {
    int32_t r = randomRange(0, 5);
    if (!(i < r)) break;
    if (g.butterflyCount >= kPoolSize) continue;
    GridPos cell = randomEmptyCell();
    if (cell.x < 0) continue;
    g.placeFromPool(g.butterflies, g.butterflyCount, cell.x, cell.y, [](EntButterfly& b) { b.setUpButterfly(""); });
  }
}

void placeExit(GridPos cell) {
  Game& g = game();
  if (cell.x < 0) return;
  g.placeFromPool(g.mushrooms, g.mushroomCount, cell.x, cell.y, [](EntMushroom& m) { m.setUpMushroom(Exit); });
}

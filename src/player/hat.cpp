// SPDX-License-Identifier: MIT
// EntHat: the board picture of each hat kind with the points shown near player 0, and the hat
// timer's action. Picking a hat up is the player's business; the hat never reacts by itself.
#include "player/hat.h"

#include <cstdio>

#include "core/game.h"
#include "levels/setup.h"
#include "media/font.h"
#include "media/pixels.h"
#include "util/random.h"

namespace {
// By hatKind - 1: the points, the board picture, its offset from the cell, and the offset of the
// points shown above it.
struct BoardHat {
  int32_t points;
  const char* image;
  int dx, dy;
  int textDx, textDy;
};
const BoardHat kBoardHats[6] = {
    {-2500, "sprites/hats/dh2.fif", 4, 4, -15, -20}, {6500, "sprites/hats/dv2.fif", 3, 2, -10, -20},
    {1000, "sprites/hats/fz2.fif", 5, 6, -10, -20},  {2000, "sprites/hats/mh3.fif", 2, 5, -10, -20},
    {4000, "sprites/hats/nc2.fif", 2, 3, -10, -20},  {500, "sprites/hats/sc3.fif", 7, 7, -10, -20},
};
// Player 0 sees the points from anywhere in the 5 x 5 block around the hat.
constexpr int32_t kPointsDistance = 2;
}  // namespace

void EntHat::setUpHat(int32_t kindOfHat) {
  for (int i = 0; i < 6; ++i) boardImages[i] = game().images.find(kBoardHats[i].image);
  active = 1;
  hatKind = kindOfHat;
  kind = KindHat;
}

void EntHat::draw() {
  if (active == 0 || hatKind < 1 || hatKind > 6) return;
  Game& g = game();
  const BoardHat& look = kBoardHats[hatKind - 1];
  const Cell& home = g.cellAt(x, y);
  const int px = home.screenX + look.dx;
  const int py = home.screenY + look.dy;
  drawImage(boardImages[hatKind - 1], g.backBuffer, px, py);
  if (g.player(0).position().distanceTo(x, y) <= kPointsDistance) {
    char points[12];
    std::snprintf(points, sizeof points, "%d", static_cast<int>(look.points));
    drawText(g.font, g.backBuffer, px + look.textDx, py + look.textDy, points, Blue);
  }
}

int32_t hatPoints(int32_t kindOfHat) {
  return kindOfHat >= 1 && kindOfHat <= 6 ? kBoardHats[kindOfHat - 1].points : 0;
}

void spawnTimedHat() {
  // A timed hat shows at most once per level: picking it up leaves the entry active.
  spawnTimedPiece(game().hats[0], [](EntHat& hat) { hat.setUpHat(randomRange(1, 7)); });
}

// EntHat: the board picture of each hat kind with the points shown near player 0, and the hat
// timer's action. Picking a hat up is the player's business; the hat never reacts by itself.
#include "player/hat.h"

#include "core/game.h"
#include "levels/setup.h"
#include "media/font.h"
#include "media/pixels.h"
#include "util/random.h"

namespace {
// By hatKind - 1: the board picture, its offset from the cell, and the pickup points shown above it.
struct BoardHat {
  const char* image;
  int dx, dy;
  const char* points;
  int textDx, textDy;
};
const BoardHat kBoardHats[6] = {
    {"sprites/hats/dh2.fif", 4, 4, "-2500", -15, -20}, {"sprites/hats/dv2.fif", 3, 2, "6500", -10, -20},
    {"sprites/hats/fz2.fif", 5, 6, "1000", -10, -20},  {"sprites/hats/mh3.fif", 2, 5, "2000", -10, -20},
    {"sprites/hats/nc2.fif", 2, 3, "4000", -10, -20},  {"sprites/hats/sc3.fif", 7, 7, "500", -10, -20},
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
  if (g.player(0).position().distanceTo(x, y) <= kPointsDistance)
    drawText(g.font, g.backBuffer, px + look.textDx, py + look.textDy, look.points, Blue);
}

void spawnTimedHat() {
  // A timed hat shows at most once per level: picking it up leaves the entry active.
  spawnTimedPiece(game().hats[0], [](EntHat& hat) { hat.setUpHat(randomRange(1, 7)); });
}

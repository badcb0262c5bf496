// SPDX-License-Identifier: MIT
// EntBox: pushing, the one-pixel-per-tick slide, smashing with the purple power, and freezing
// every pushable box of the level. A box never leaves its pool slot; it leaves the grid only.
#include "pieces/box.h"

#include "core/game.h"
#include "media/pixels.h"
#include "media/sound.h"

EntBox::EntBox() { active = 1; }

void EntBox::setUpBox(uint8_t pushableFlag) {
  sprites[0] = game().images.find("sprites/box2.fif");
  sprites[1] = game().images.find("sprites/box1.fif");
  active = 1;
  pushable = pushableFlag;
  sliding = 0;
}

void EntBox::update() {
  if (!active || !sliding) return;
  const GridPos slid = stepFrom(slideX, slideY, slideDirection);
  slideX = slid.x;
  slideY = slid.y;
  const Cell& home = game().cellAt(x, y);
  if (slideX == home.screenX && slideY == home.screenY) sliding = 0;
}

void EntBox::draw() {
  if (!active) return;
  const Cell& home = game().cellAt(x, y);
  int drawX = sliding ? slideX : home.screenX;
  int drawY = sliding ? slideY : home.screenY;
  drawImage(sprites[pushable ? 1 : 0], game().backBuffer, drawX, drawY);
}

void EntBox::interact(int32_t code, BaseEntity* other) {
  if (code != 1 || !other || other->kind != KindPlayer) return;
  EntPlayer* player = static_cast<EntPlayer*>(other);
  Game& g = game();

  if (player->purple) {
    Cell& home = g.cellAt(x, y);
    home.occupant = nullptr;
    player->purple = 0;
    active = 0;
    playSound("sounds/boxdestroy.wav");
    g.effects.startSmoke(home.screenX, home.screenY);
    return;
  }
  if (!pushable) return;

  const int32_t dir = player->facing;
  if (dir < Up || dir > Right) return;
  const GridPos to = stepFrom(x, y, dir);
  if (!onField(to)) return;
  Cell& target = g.cellAt(to.x, to.y);
  if (target.occupant) return;

  // The direction is only taken over by a push that happens: a refused bump from the side must
  // not turn a box that is still sliding, or it would never reach its cell.
  slideDirection = dir;
  Cell& from = g.cellAt(x, y);
  target.occupant = this;
  from.occupant = nullptr;
  slideX = from.screenX;
  slideY = from.screenY;
  sliding = 1;
  setPosition(to.x, to.y);
  playSound("sounds/movebox.wav");
}

bool freezeBoxes() {
  Game& g = game();
  int frozen = 0;
  for (int i = 0; i < g.boxCount; ++i) {
    EntBox& b = g.boxes[i];
    // A smashed box is off the field; freezing it would sound the freeze for nothing visible.
    if (b.active && b.pushable == 1) {
      b.pushable = 0;
      ++frozen;
    }
  }
  if (frozen == 0) return false;
  playSound("sounds/freezeboxes.wav");
  return true;
}

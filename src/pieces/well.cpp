// SPDX-License-Identifier: MIT
// EntWell: the entrance to a bonus level. A map well stays and shows its second image; a timed
// well flickers between its two images and vanishes after six seconds. Using one starts one of
// the three bonus levels. Also the well timer's action.
#include "pieces/well.h"

#include "core/game.h"
#include "levels/maze.h"
#include "levels/run.h"
#include "levels/setup.h"
#include "media/pixels.h"
#include "media/sound.h"
#include "util/clock.h"
#include "util/random.h"

namespace {
constexpr uint32_t kFlickerMs = 200;
constexpr uint32_t kTimedWellMs = 6000;

// Milliseconds since the tick count then, correct across the counter's wrap.
uint32_t elapsedSince(int32_t then) { return ticksNow() - static_cast<uint32_t>(then); }
}  // namespace

void EntWell::setUpWell(uint8_t permanentFlag) {
  permanent = permanentFlag;
  if (permanent == 1) frame = 1;
  if (!sprites[0]) sprites[0] = game().images.find("sprites/well.fif");
  if (!sprites[1]) sprites[1] = game().images.find("sprites/well2.fif");
  active = 1;
  shownAt = static_cast<int32_t>(ticksNow());
}

void EntWell::update() {
  if (!active || permanent) return;
  if (elapsedSince(lastFlip) > kFlickerMs) {
    frame = static_cast<uint8_t>(frame ^ 1);
    lastFlip = static_cast<int32_t>(ticksNow());
  }
  if (elapsedSince(shownAt) > kTimedWellMs) {
    game().cellAt(x, y).occupant = nullptr;
    active = 0;
  }
}

void EntWell::draw() {
  if (!active) return;
  const Cell& cell = game().cellAt(x, y);
  drawImage(sprites[frame], game().backBuffer, cell.screenX, cell.screenY);
}

void EntWell::interact(int32_t code, BaseEntity* other) {
  if (code != 1 || !other || other->kind != KindPlayer) return;
  Game& g = game();
  g.cellAt(x, y).occupant = nullptr;
  active = 0;
  playSound("sounds/well.wav");
  if (other != &g.player(0)) return;
  g.bonusPending = 1;
  g.bonusKind = randomRange(1, 4);
  if (g.bonusKind == 3)
    buildMazeLevel();
  else
    buildRandomLevel();
}

void spawnTimedWell() {
  spawnTimedPiece(game().wells[0], [](EntWell& well) { well.setUpWell(0); });
}


// SPDX-License-Identifier: MIT
// EntMushroom: what each of the six varieties does when eaten, the labels shown near the
// player, the last-red rule of normal levels and the mole phase run by the mole level's Exit.
#include "pieces/mushroom.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "media/font.h"
#include "media/pixels.h"
#include "media/sound.h"
#include "util/clock.h"
#include "util/random.h"
#include "util/saturating.h"

namespace {
const char* const kMushroomImages[6] = {"sprites/m1.fif", "sprites/m2.fif", "sprites/m3.fif",
                                        "sprites/m4.fif", "sprites/m5.fif", "sprites/m6.fif"};
const char* const kColourBlindLetters[4] = {"R", "P", "B", "S"};

// The mole phase lasts this long after the Exit is set up; then pop-ups stop.
constexpr int32_t kMolePhaseMs = 29000;

void playCrunch() {
  char path[32];
  std::snprintf(path, sizeof path, "sounds/crunch/c%i.wav", static_cast<int>(randomRange(1, 10)));
  playSound(path);
}

// True when some inner cell (columns 1..15, rows 1..9) is empty, so a pop-up draw can finish.
bool innerCellFree() {
  for (int x = 1; x < kGridColumns - 1; ++x)
    for (int y = 1; y < kGridRows - 1; ++y)
      if (!game().cellAt(x, y).occupant) return true;
  return false;
}
}  // namespace

EntMushroom::EntMushroom() {
  kind = KindMushroom;
  active = 1;
}

void EntMushroom::setUpMushroom(int32_t v) {
  for (int i = 0; i < 6; ++i) sprites[i] = game().images.find(kMushroomImages[i]);
  startTime = static_cast<int32_t>(ticksNow());
  timeUp = 0;
  for (int i = 0; i < kMoleSlots; ++i) {
    moleLastTime[i] = 0;
    molePeriod[i] = 0;
  }
  variety = v;
  kind = KindMushroom;
  active = 1;
}

void EntMushroom::interact(int32_t code, BaseEntity* other) {
  if (code != 1 || !other || other->kind != KindPlayer) return;
  EntPlayer* player = static_cast<EntPlayer*>(other);
  Game& g = game();
  Cell& home = g.cellAt(x, y);

  switch (variety) {
    case VarietyR:
      player->life = saturatingAdd(player->life, 10);
      player->score = saturatingAdd(player->score, 50);
      active = 0;
      home.occupant = nullptr;
      playCrunch();
      checkLastRed();
      break;
    case VarietyP:
      player->life = saturatingAdd(player->life, -40);
      player->lifeLoss = LifeLossPurpleMushroom;
      player->score = saturatingAdd(player->score, 150);
      active = 0;
      home.occupant = nullptr;
      playCrunch();
      break;
    case VarietyB:
      if (!freezeBoxes()) playCrunch();
      active = 0;
      home.occupant = nullptr;
      break;
    case VarietyS:
      player->purple = 1;
      active = 0;
      home.occupant = nullptr;
      playSound("sounds/purplepickup.wav");
      break;
    case Numbered:
      player->score = saturatingAdd(player->score, value);
      active = 0;
      home.occupant = nullptr;
      playSound(value >= 0 ? "sounds/gravepickup.wav" : "sounds/hit.wav");
      break;
    case Exit:
      // The Exit stays active in its slot; it is simply no longer on the field.
      g.bonusKind = 0;
      home.occupant = nullptr;
      g.levelComplete = 1;
      playSound("sounds/gravepickup.wav");
      break;
    default:
      break;
  }
}

namespace {
// The HUD's text rows end above this screen row; nothing the field draws may reach into them.
constexpr int kHudBandBottom = 18;
// A label sits this far above its cell's top, or, where that would reach into the HUD band (the
// top row), this far below it, under the mushroom.
constexpr int kLabelAbove = 20;
constexpr int kLabelBelow = 10;

bool labelLowered(int sy) { return sy - kLabelAbove < kHudBandBottom; }
}  // namespace

void EntMushroom::drawLabels(int sx, int labelY) const {
  Game& g = game();
  if (g.player(0).position().distanceTo(x, y) > 2) return;
  if (variety == Exit) {
    drawText(g.font, g.backBuffer, sx - 22, labelY, "Exit Here", Blue);
  } else if (variety == Numbered) {
    char text[16];
    int length = std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
    // Centred over the middle of the cell.
    drawText(g.font, g.backBuffer, sx + 9 - 4 * length, labelY, text, Green);
  }
  if (g.menu.colourBlind && variety >= VarietyR && variety <= VarietyS) {
    drawText(g.font, g.backBuffer, sx + 4, labelY, kColourBlindLetters[variety - 1], White);
  }
}

void EntMushroom::draw() {
  if (!active) return;
  Game& g = game();
  const Cell& home = g.cellAt(x, y);
  const int sx = home.screenX;
  const int sy = home.screenY;
  // A lowered label waits for drawLoweredLabels, so the pieces of the row below cannot cover it.
  if (!labelLowered(sy)) drawLabels(sx, sy - kLabelAbove);
  if (variety >= 1 && variety <= 6) drawImage(sprites[variety - 1], g.backBuffer, sx + 3, sy - 4);
}

void drawLoweredLabels() {
  Game& g = game();
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      const Cell& cell = g.cellAt(x, y);
      const BaseEntity* piece = cell.occupant;
      if (!piece || piece->kind != KindMushroom || !piece->active || !labelLowered(cell.screenY)) continue;
      static_cast<const EntMushroom*>(piece)->drawLabels(cell.screenX, cell.screenY + kLabelBelow);
    }
  }
}

void EntMushroom::update() {
  Game& g = game();
  if (variety != Exit || g.bonusKind != 2) return;

  for (int slot = 0; slot < kMoleSlots; ++slot) {
    int32_t now = static_cast<int32_t>(ticksNow());
    if (now > startTime + kMolePhaseMs) timeUp = 1;
    if (!(now > moleLastTime[slot] + molePeriod[slot])) continue;

    GridPos& cell = moleCell[slot];
    if (cell.x != 0 && cell.y != 0) {
      BaseEntity* popped = g.cellAt(cell.x, cell.y).occupant;
      if (popped && popped->kind == KindMushroom) {
        // One pop-up vanishes per tick; the other slots wait for the next one.
        g.cellAt(cell.x, cell.y).occupant = nullptr;
        cell.set(0, 0);
        moleLastTime[slot] = now;
        molePeriod[slot] = randomRange(1500, 6000);
        return;
      }
    }
    // With no inner cell free the draw below could never end; the slot just waits its turn.
    if (timeUp || !innerCellFree()) {
      moleLastTime[slot] = now;
      molePeriod[slot] = randomRange(1500, 6000);
      return;
    }
    int32_t px, py;
    do {
      px = randomRange(1, 16);
      py = randomRange(1, 10);
    } while (g.cellAt(px, py).occupant);
    spawnNumberedMushroom(px, py, randomRange(-150, 150));
    cell.set(px, py);
    moleLastTime[slot] = now;
    molePeriod[slot] = randomRange(1500, 6000);
  }
}

void spawnNumberedMushroom(int32_t x, int32_t y, int32_t value) {
  Game& g = game();
  g.placeFromPool(g.mushrooms, g.mushroomCount, x, y, [value](EntMushroom& m) {
    m.setUpMushroom(Numbered);
    m.value = value;
  });
}

void checkLastRed() {
  Game& g = game();
  if (g.bonusKind != 0) return;
  for (int i = 0; i < g.mushroomCount; ++i) {
    const EntMushroom& m = g.mushrooms[i];
    if (m.active && m.variety == VarietyR) return;
  }
  g.levelComplete = 1;
  playSound("sounds/lastred.wav");
}

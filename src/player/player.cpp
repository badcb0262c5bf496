// SPDX-License-Identifier: MIT
// EntPlayer: move requests, the pixel slide between cells with its walk frames, path walking,
// drawing from the four sprite sets with the worn hat and the hurt tint, strikes, hats and death.
// The player changes other pieces only through their interact and the grid.
#include "player/player.h"

#include <cstdio>

#include "core/game.h"
#include "levels/run.h"
#include "media/pixels.h"
#include "media/sound.h"
#include "pieces/mushroom.h"
#include "player/hat.h"
#include "util/clock.h"
#include "util/saturating.h"

namespace {
constexpr int32_t kWalkFramePeriodMs = 120;
// The body stands 8 pixels above its cell and overlaps the row above.
constexpr int kBodyDx = 1;
constexpr int kBodyDy = -8;
constexpr int kTintWidth = 14;
constexpr int kTintHeight = 22;

const char* const kNormalSet[12] = {"sprites/pu.fif",  "sprites/pu1.fif", "sprites/pu2.fif", "sprites/pd.fif",
                                    "sprites/pd1.fif", "sprites/pd2.fif", "sprites/pl.fif",  "sprites/pl1.fif",
                                    "sprites/pl2.fif", "sprites/pr.fif",  "sprites/pr1.fif", "sprites/pr2.fif"};
const char* const kPurpleSet[12] = {"sprites/purple/pu.fif", "sprites/purple/pu1.fif", "sprites/purple/pu2.fif",
                                    "sprites/purple/pd.fif", "sprites/purple/pd1.fif", "sprites/purple/pd2.fif",
                                    "sprites/purple/pl.fif", "sprites/purple/pl1.fif", "sprites/purple/pl2.fif",
                                    "sprites/purple/pr.fif", "sprites/purple/pr1.fif", "sprites/purple/pr2.fif"};
const char* const kEvolvedSet[12] = {"sprites/evo/eu.fif", "sprites/evo/eu1.fif", "sprites/evo/eu2.fif",
                                     "sprites/evo/ed.fif", "sprites/evo/ed1.fif", "sprites/evo/ed2.fif",
                                     "sprites/evo/el.fif", "sprites/evo/el1.fif", "sprites/evo/el2.fif",
                                     "sprites/evo/er.fif", "sprites/evo/er1.fif", "sprites/evo/er2.fif"};
const char* const kEvolvedPurpleSet[12] = {"sprites/evop/eu.fif", "sprites/evop/eu1.fif", "sprites/evop/eu2.fif",
                                           "sprites/evop/ed.fif", "sprites/evop/ed1.fif", "sprites/evop/ed2.fif",
                                           "sprites/evop/el.fif", "sprites/evop/el1.fif", "sprites/evop/el2.fif",
                                           "sprites/evop/er.fif", "sprites/evop/er1.fif", "sprites/evop/er2.fif"};

// The worn hats, by hatKind - 1: images for facing Left, Right, Down, Up (null: not drawn) and
// the head offset per facing Up, Down, Left, Right. Their points come from hatPoints.
struct HatKindInfo {
  const char* frames[4];
  int offset[4][2];
};
const HatKindInfo kHats[6] = {
    {{"sprites/hats/dh1.fif", "sprites/hats/dh2.fif", "sprites/hats/dh3.fif", "sprites/hats/dh4.fif"},
     {{5, -4}, {1, -4}, {6, -4}, {-1, -5}}},
    {{"sprites/hats/dv1.fif", "sprites/hats/dv2.fif", "sprites/hats/dv3.fif", "sprites/hats/dv4.fif"},
     {{2, -3}, {2, -3}, {2, -5}, {2, -5}}},
    {{"sprites/hats/fz1.fif", "sprites/hats/fz2.fif", "sprites/hats/fz3.fif", "sprites/hats/fz4.fif"},
     {{5, -3}, {5, -3}, {4, -3}, {3, -3}}},
    {{"sprites/hats/mh1.fif", "sprites/hats/mh2.fif", "sprites/hats/mh3.fif", "sprites/hats/mh4.fif"},
     {{1, -3}, {1, -3}, {1, -3}, {1, -3}}},
    {{"sprites/hats/nc1.fif", "sprites/hats/nc2.fif", "sprites/hats/nc3.fif", "sprites/hats/nc4.fif"},
     {{3, -4}, {-1, -4}, {4, -3}, {-3, -3}}},
    {{"sprites/hats/sc1.fif", "sprites/hats/sc2.fif", nullptr, "sprites/hats/sc3.fif"},
     {{5, 0}, {0, 0}, {7, 0}, {4, 0}}},
};
// hatFrames index for each facing (Up, Down, Left, Right).
const int kHatFrameForFacing[4] = {3, 2, 0, 1};

const char* const kHitFrames[] = {"sprites/effects/bh1.fif", "sprites/effects/bh2.fif", "sprites/effects/bh3.fif"};
const char* const kDeathFrames[] = {"sprites/effects/db1.fif", "sprites/effects/db2.fif", "sprites/effects/db3.fif",
                                    "sprites/effects/db4.fif", "sprites/effects/db5.fif", "sprites/effects/db6.fif",
                                    "sprites/effects/db7.fif", "sprites/effects/db8.fif", "sprites/effects/db9.fif"};

void lookUpSet(SDL_Surface* (&sprites)[12], const char* const (&names)[12]) {
  for (int i = 0; i < 12; ++i) sprites[i] = game().images.find(names[i]);
}

bool validKindOfHat(int32_t kindOfHat) { return kindOfHat >= 1 && kindOfHat <= 6; }

// Pixels the slide moves per tick: bonus levels always use 2, otherwise the WIZ's faster tick
// gets 1. Both divide the 18-pixel cell pitch.
int slideStep() {
  if (game().bonusKind == 1 || game().bonusKind == 2) return 2;
  return game().menu.wizSystem ? 1 : 2;
}
}  // namespace

EntPlayer::EntPlayer() {
  active = 1;
  life = 100;
  facing = Down;
  // A path never holds more cells than the field, so walking one never allocates during play.
  path.reserve(kCellCount);
}

void EntPlayer::setUpPlayer(const char* playerName) {
  evolved = game().highScores.hasLevelAbove199() ? 1 : 0;
  lookUpSet(sprites, evolved ? kEvolvedSet : kNormalSet);
  name = playerName;
  kind = KindPlayer;
  life = 100;
  hurt = 0;
  score = 0;
  pathIndex = 0;
  walkFrame = 0;
  lastWalkFrameTime = 0;
  normalSetLoaded = 0;
  hatKind = 0;
  purple = 0;
  moving = 0;
  dead = 0;
  lifeLoss = LifeLossUnknown;
  facing = Down;
  active = 1;
}

void EntPlayer::move(int32_t direction) {
  if (moving == 1 || dead == 1 || active == 0 || game().levelStarted == 0) return;
  // A level without a player leaves this one off the field, its cell long given to another piece:
  // it must neither step out of that cell nor reach its neighbours.
  if (!onField(position()) || game().cellAt(x, y).occupant != this) return;
  Cell* target = beginStep(direction, game().grid);
  if (!target) return;
  BaseEntity* other = target->occupant;

  // An occupant out of play (a butterfly that has struck) is simply overwritten.
  if (other == nullptr || other->active != 1) {
    enterCell(game().grid);
    return;
  }
  if (other->kind == KindHat) {
    pickUpHat(static_cast<EntHat*>(other));
  } else {
    other->interact(1, this);
  }
}

void EntPlayer::setPath(const std::vector<GridPos>& p) {
  if (&p != &path) {
    path.clear();
    path.insert(path.end(), p.begin(), p.end());
  }
  pathIndex = 0;
}

void EntPlayer::update() {
  if (active == 0) return;

  if (moving == 0 && !path.empty()) {
    // The walk empties the path once its last point is requested, so the index stays in range;
    // the clamp only guards a path edited from outside.
    size_t index = pathIndex >= 0 && static_cast<size_t>(pathIndex) < path.size() ? static_cast<size_t>(pathIndex)
                                                                                  : path.size() - 1;
    const GridPos& next = path[index];
    int32_t direction = Up;
    if (next.y < y)
      direction = Up;
    else if (next.y > y)
      direction = Down;
    else if (next.x < x)
      direction = Left;
    else if (next.x > x)
      direction = Right;
    move(direction);
    if (pathIndex >= static_cast<int32_t>(path.size()) - 1) path.clear();
    ++pathIndex;
  }

  bool arrived = false;
  if (moving == 1) {
    const Cell& cell = game().cellAt(x, y);
    int step = slideStep();
    bool reached = false;
    // Arrival is "reached or passed": a step size changed mid-slide (console setting toggled,
    // bonus level begun) could otherwise step over the cell and slide on for ever.
    switch (facing) {
      case Up:
        slideY -= step;
        reached = slideY <= cell.screenY;
        break;
      case Down:
        slideY += step;
        reached = slideY >= cell.screenY;
        break;
      case Left:
        slideX -= step;
        reached = slideX <= cell.screenX;
        break;
      default:
        slideX += step;
        reached = slideX >= cell.screenX;
        break;
    }
    if (reached) {
      slideX = cell.screenX;
      slideY = cell.screenY;
      if (hurt > 1) hurt = 0;
      if (hurt != 0) ++hurt;
      moving = 0;
      arrived = true;
    } else if (static_cast<int32_t>(ticksNow()) > lastWalkFrameTime + kWalkFramePeriodMs) {
      walkFrame = walkFrame + 1 > 2 ? 1 : walkFrame + 1;
      lastWalkFrameTime = static_cast<int32_t>(ticksNow());
    }
  }

  if (!arrived && life <= 0 && dead == 0) die();
}

void EntPlayer::draw() {
  if (active == 0) return;
  if (purple == 0 && normalSetLoaded == 0) {
    lookUpSet(sprites, evolved ? kEvolvedSet : kNormalSet);
    normalSetLoaded = 1;
  } else if (purple == 1 && normalSetLoaded == 1) {
    lookUpSet(sprites, evolved ? kEvolvedPurpleSet : kPurpleSet);
    normalSetLoaded = 0;
  }

  SDL_Surface* target = game().backBuffer;
  const GridPos base = drawnAt(game().grid);
  const int baseX = base.x, baseY = base.y;
  int face = facing >= Up && facing <= Right ? facing : Down;
  int frame = moving == 1 && walkFrame >= 0 && walkFrame <= 2 ? walkFrame : 0;
  drawImage(sprites[face * 3 + frame], target, baseX + kBodyDx, baseY + kBodyDy);

  if (validKindOfHat(hatKind)) {
    const HatKindInfo& hat = kHats[hatKind - 1];
    SDL_Surface* image = hatFrames[kHatFrameForFacing[face]];
    if (image) drawImage(image, target, baseX + kBodyDx + hat.offset[face][0], baseY + kBodyDy + hat.offset[face][1]);
  }

  if (hurt != 0 && target) {
    // The skin tones of the body just drawn turn yellow.
    SDL_Rect body = makeRect(baseX + kBodyDx, baseY + kBodyDy, kTintWidth, kTintHeight);
    replaceColourInRect(target, body, SDL_MapRGB(target->format, 255, 178, 156),
                        SDL_MapRGB(target->format, 255, 255, 0));
    replaceColourInRect(target, body, SDL_MapRGB(target->format, 255, 154, 123),
                        SDL_MapRGB(target->format, 191, 191, 90));
  }
}

void EntPlayer::pickUpHat(EntHat* hat) {
  if (!hat || !validKindOfHat(hat->hatKind)) return;
  hatKind = hat->hatKind;
  const HatKindInfo& info = kHats[hatKind - 1];
  for (int i = 0; i < 4; ++i) hatFrames[i] = info.frames[i] ? game().images.find(info.frames[i]) : nullptr;
  score = saturatingAdd(score, hatPoints(hatKind));
  playSound("sounds/gravepickup.wav");
  // The hat piece keeps its own state; only its cell lets go of it.
  game().cellAt(hat->x, hat->y).occupant = nullptr;
}

void EntPlayer::interact(int32_t code, BaseEntity* other) {
  (void)code;
  if (!other || other->kind != KindButterfly) return;
  const Cell& cell = game().cellAt(x, y);
  if (purple == 1) {
    purple = 0;
    playSound("sounds/bde.wav");
    game().effects.startSmoke(cell.screenX, cell.screenY);
  } else if (validKindOfHat(hatKind)) {
    score = saturatingAdd(score, -static_cast<int64_t>(hatPoints(hatKind)));
    hatKind = 0;
    playSound("sounds/bde.wav");
    game().effects.startSmoke(cell.screenX, cell.screenY);
  } else {
    score -= score / 6;
    life -= life / 3;
    lifeLoss = LifeLossStrike;
    hurt = 1;
    playSound("sounds/hit.wav");
    game().effects.startEffect(kHitFrames, 3, 170, kHitWeight, cell.screenX + 1, cell.screenY - 16);
  }
}

void EntPlayer::die() {
  // The result is saved before anything else (the numbered mushroom does not change the score).
  endRun(*this, RunEndDeath);
  Game& g = game();
  spawnNumberedMushroom(x, y, score / 4);
  playSound("sounds/death.wav");
  const Cell& cell = g.cellAt(x, y);
  g.effects.startEffect(kDeathFrames, 9, 90, kDeathWeight, cell.screenX - 17, cell.screenY - 20);
  dead = 1;
}

// SPDX-License-Identifier: MIT
// Headless play: the main loop's pass without events, screen or tap-to-walk, run on the fake
// clock one tick period at a time, with scripted direction presses standing in for the buttons.
// The game's own code does all the playing; this file only holds buttons down and reads results.
#include "shell/headless.h"

#include <cstdlib>
#include <cstring>

#include "core/tick.h"
#include "levels/hint.h"
#include "levels/legend.h"
#include "levels/map.h"
#include "levels/map_text.h"
#include "levels/run.h"
#include "shell/loop.h"
#include "util/clock.h"
#include "util/random.h"

namespace {
// The fake clock starts where a real run would be after its splash, so no timer sees time zero.
constexpr uint32_t kStartMs = 10000;
// A press that never finishes its step (it cannot happen with the game's slides) is let go.
constexpr int32_t kMaxPassesPerPress = 1000;

template <typename T, size_t N>
bool inPool(const BaseEntity* piece, const T (&pool)[N]) {
  return piece >= &pool[0] && piece < &pool[0] + N;
}
}  // namespace

char fieldLegend(int32_t x, int32_t y) {
  Game& g = game();
  const BaseEntity* piece = g.cellAt(x, y).occupant;
  if (!piece || piece->active != 1) return legendForCode(MapEmpty);
  if (piece->kind == KindPlayer) return legendForCode(MapPlayer);
  if (piece->kind == KindButterfly) return legendForCode(MapButterfly);
  if (piece->kind == KindHat) return legendForHatKind(static_cast<const EntHat*>(piece)->hatKind);
  if (piece->kind == KindMushroom) return legendForVariety(static_cast<const EntMushroom*>(piece)->variety);
  if (inPool(piece, g.boxes))
    return legendForCode(static_cast<const EntBox*>(piece)->pushable ? MapPushableBox : MapFixedBox);
  if (inPool(piece, g.wells)) return legendForCode(MapWell);
  return '?';
}

HeadlessRun::HeadlessRun(uint32_t seed, bool wiz) {
  setFakeClock(kStartMs);
  resetEntropyState();
  std::srand(seed);
  // The run's globals start as they do when the program starts.
  firstSetupFlag = true;
  std::memset(hintLines, 0, sizeof hintLines);
  game_ = std::make_unique<Game>();
  game_->menu.wizSystem = wiz ? 1 : 0;
  applySystemPeriods(wiz);
  startNewGame();
}

HeadlessRun::~HeadlessRun() {
  game_.reset();
  applySystemPeriods(false);
  useRealClock();
}

void HeadlessRun::loadPack(const char* pack) {
  game_->packName = pack;
  loadMapLevel();
}

void HeadlessRun::beginPlay() {
  game_->menu.open = 0;
  game_->highScores.shown = 0;
  game_->levelStarted = 1;
}

bool HeadlessRun::over() const { return won_ || game_->player(0).dead == 1; }

void HeadlessRun::pass(int32_t heldDirection) {
  Game& g = *game_;
  advanceFakeClock(tickPeriod);
  refreshRandomness();
  // Every opening is skipped, as the renderer does for a bonus level.
  if (g.levelStarted == 0 || g.bonusPending != 0) {
    g.levelStarted = 1;
    g.bonusPending = 0;
  }
  if (heldDirection >= 0) {
    EntPlayer& p = g.player(0);
    // Between two ticks a held button is requested again and again: a bump that empties the
    // cell (a push, a meal, a smash, a hat) is followed by the step into it.
    p.move(heldDirection);
    if (p.moving == 0 && g.levelComplete == 0) p.move(heldDirection);
  }
  // The won level is reported as it stands; the tick would already build the next one.
  if (g.levelComplete == 1) {
    won_ = true;
    return;
  }
  gameTick();
  ++ticks_;
}

void HeadlessRun::press(int32_t direction) {
  if (over()) return;
  EntPlayer& p = game_->player(0);
  const GridPos from = p.position();
  const GridPos to = stepFrom(from.x, from.y, direction);
  const bool toOnField = onField(to);
  const BaseEntity* inTheWay = toOnField ? game_->cellAt(to.x, to.y).occupant : nullptr;

  // Released once the step is over, or after one tick when none began.
  for (int32_t i = 0; i < kMaxPassesPerPress && !over(); ++i) {
    pass(direction);
    if (p.moving == 0) break;
  }
  const bool acted = toOnField && game_->cellAt(to.x, to.y).occupant != inTheWay;
  if (p.position() != from || acted || won_)
    ++made_;
  else
    ++refused_;
}

void HeadlessRun::idle() {
  const int32_t stepTicks = kCellPitch / (game_->menu.wizSystem ? 1 : 2);
  for (int32_t i = 0; i < stepTicks && !over(); ++i) pass(-1);
}

HeadlessReport HeadlessRun::report() const {
  const EntPlayer& p = game_->player(0);
  HeadlessReport r;
  r.complete = won_;
  r.dead = p.dead == 1;
  r.life = p.life;
  r.score = p.score;
  r.purple = p.purple == 1;
  r.hatKind = p.hatKind;
  r.playerX = p.x;
  r.playerY = p.y;
  r.movesMade = made_;
  r.movesRefused = refused_;
  r.ticks = ticks_;
  for (int32_t y = 0; y < kGridRows; ++y) {
    r.field[y].resize(kGridColumns);
    for (int32_t x = 0; x < kGridColumns; ++x) r.field[y][x] = fieldLegend(x, y);
  }
  return r;
}

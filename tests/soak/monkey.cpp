// SPDX-License-Identifier: MIT
// The monkey's input and its invariant checks. Life and score may only move by what the rules
// give: a red or purple mushroom, a numbered mushroom's value, a hat put on or knocked off, a
// butterfly's strike, the restart penalty, or a new game; at most two of these in one tick.
#include "soak/monkey.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "core/game.h"
#include "frontend/menu.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "soak/field_check.h"
#include "support/test_support.h"
#include "support/timer_seams.h"
#include "util/clock.h"

namespace {
// The points of the six hats, by kind - 1, as the player adds them on pickup.
const int32_t kHatPoints[6] = {-2500, 6500, 1000, 2000, 4000, 500};
const int kButtons[] = {ButtonUp, ButtonDown, ButtonLeft, ButtonRight};
// How long into a level of a random run the timed well and hat show (the game waits minutes).
constexpr int32_t kWellAfterMs = 3000;
constexpr int32_t kHatAfterMs = 5000;

void push(const SDL_Event& event) {
  SDL_Event copy = event;
  SDL_PushEvent(&copy);
}

// Buttons go in as the keys that stand for them: keys mean the same in every build, while the
// desktop build maps a gamepad's joystick buttons its own way.
void pushButton(int button, bool down) {
  SDLKey key = SDLK_UNKNOWN;
  switch (button) {
    case ButtonUp: key = SDLK_UP; break;
    case ButtonDown: key = SDLK_DOWN; break;
    case ButtonLeft: key = SDLK_LEFT; break;
    case ButtonRight: key = SDLK_RIGHT; break;
    case ButtonB: key = SDLK_RETURN; break;
    case ButtonX: key = SDLK_ESCAPE; break;
    default: return;
  }
  SDL_Event e = zeroedEvent();
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  push(e);
}

void writeTouch(const char* path, uint16_t pressure, uint16_t y) {
  unsigned char record[16] = {};
  record[0] = pressure & 0xff;
  record[1] = pressure >> 8;
  record[4] = y & 0xff;
  record[5] = y >> 8;
  if (FILE* f = std::fopen(path, "wb")) {
    std::fwrite(record, 1, sizeof record, f);
    std::fclose(f);
  }
}

// A picked-up timed hat stays active off the field; a piece counts only where its cell holds it.
bool onTheField(const BaseEntity& piece) { return piece.active && game().cellAt(piece.x, piece.y).occupant == &piece; }

}  // namespace

Monkey::Monkey(uint32_t seed, const char* touchPath) : random_(seed), touchPath_(touchPath) {
  writeTouch(touchPath_, 0, 1000);
  EntPlayer& p = game().player(0);
  lastLife_ = p.life;
  lastScore_ = p.score;
  lastDead_ = p.dead;
}

void Monkey::tap(bool down, const BaseEntity* aim) {
  std::uniform_int_distribution<int> roll(0, 999);
  int px = roll(random_) % 320, py = roll(random_) % 240;
  Game& g = game();
  // Without a given aim, most taps go to a mushroom, so runs get won and lost instead of wandering.
  if (down && !aim && g.mushroomCount > 0 && roll(random_) < 700) aim = &g.mushrooms[roll(random_) % g.mushroomCount];
  if (down && aim && onTheField(*aim)) {
    px = kFieldLeft + kCellPitch * aim->x + 9;
    py = kFieldTop + kCellPitch * aim->y + 9;
  }
  aim_ = down ? aim : nullptr;
  // The pointer position comes from the mouse; the press itself from the touch panel.
  SDL_Event motion = zeroedEvent();
  motion.type = SDL_MOUSEMOTION;
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.x = static_cast<Uint16>(px);
  motion.motion.y = static_cast<Uint16>(py);
  motion.motion.xrel = 1;  // a real motion moves the pointer
  push(motion);
  writeTouch(touchPath_, down ? 1 : 0, static_cast<uint16_t>(200 + (240 - py) * 3750 / 240));
}

void Monkey::walkTo(const BaseEntity* aim, int passes) {
  // A held direction would pull the player off the stylus's path.
  for (int d = 0; d < 4; ++d) {
    if (held_[d]) pushButton(kButtons[d], false);
    held_[d] = false;
  }
  if (tapPasses_ > 0) tap(false);
  tapPasses_ = passes;
  tap(true, aim);
}

const BaseEntity* Monkey::prize() {
  Game& g = game();
  // Entry 0 is also the timed well of random runs, which the count leaves out.
  for (int i = 0; i < std::max<int32_t>(g.wellCount, 1); ++i)
    if (onTheField(g.wells[i])) return &g.wells[i];
  if (onTheField(g.hats[0])) return &g.hats[0];
  for (int i = 0; i < g.mushroomCount; ++i)
    if (g.mushrooms[i].variety == Exit && onTheField(g.mushrooms[i])) return &g.mushrooms[i];
  return nullptr;
}

void Monkey::act() {
  std::uniform_int_distribution<int> roll(0, 999);
  const int r = roll(random_);
  if (tapPasses_ > 0 && --tapPasses_ == 0) tap(false);
  const Game& g = game();
  if (g.menu.open) {
    // Menus: mostly move and choose, now and then close it or use the pointer.
    if (r < 120) {
      pushButton(ButtonB, true);
      pushButton(ButtonB, false);
    } else if (r < 300) {
      const int button = roll(random_) % 2 ? ButtonDown : ButtonUp;
      pushButton(button, true);
      pushButton(button, false);
    } else if (r < 310) {
      pushButton(ButtonX, true);
      pushButton(ButtonX, false);
    } else if (r < 330) {
      SDL_Event up = zeroedEvent();
      up.type = SDL_MOUSEBUTTONUP;
      up.button.type = SDL_MOUSEBUTTONUP;
      up.button.button = SDL_BUTTON_LEFT;
      up.button.x = static_cast<Uint16>(roll(random_) % 320);
      up.button.y = static_cast<Uint16>(roll(random_) % 240);
      push(up);
    } else if (r < 340 && tapPasses_ == 0) {
      tapPasses_ = 1 + roll(random_) % 3;
      tap(true);
    }
    return;
  }
  // Play: a prize in view is soon walked to, the stylus held until it is reached or gone; else
  // hold and release directions, walk by stylus, and rarely open the menu.
  const BaseEntity* goal = prize();
  // A bonus level's exit can wait: its mushrooms and moles are worth playing first.
  const int eagerness = goal && goal->kind == KindMushroom ? 3 : 50;
  if (goal && aim_ != goal && r < eagerness) return walkTo(goal, 250);
  if (goal && aim_ == goal) return;
  if (r < 150) {
    if (tapPasses_ > 0) return;
    const int d = roll(random_) % 4;
    held_[d] = !held_[d];
    pushButton(kButtons[d], held_[d]);
  } else if (r < 155) {
    pushButton(ButtonX, true);
    pushButton(ButtonX, false);
  } else if (r < 158) {
    pushButton(ButtonB, true);
    pushButton(ButtonB, false);
  } else if (r < 250 && tapPasses_ == 0) {
    walkTo(nullptr, 20 + roll(random_) % 100);
  }
}

bool Monkey::fail(const std::string& what) {
  char where[160];
  std::snprintf(where, sizeof where, " (tick %llu, level %d, source %d)", static_cast<unsigned long long>(counts_.ticks),
                static_cast<int>(game().levelNumber), static_cast<int>(game().levelSource));
  failure_ = what + where;
  return false;
}

bool Monkey::scoreAndLifeFollowTheRules() {
  Game& g = game();
  const EntPlayer& p = g.player(0);
  const int32_t life = p.life, score = p.score;
  if (life == lastLife_ && score == lastScore_) return true;
  if (life == 100 && score == 0) return true;  // a new game

  // Every single event the rules know, as (life, score) after it from a given state.
  struct State {
    int32_t life, score;
  };
  auto events = [&](State s, std::vector<State>& out) {
    out.push_back({s.life + 10, s.score + 50});   // red
    out.push_back({s.life - 40, s.score + 150});  // purple
    out.push_back({s.life - s.life / 3, s.score - s.score / 6});  // strike
    for (int i = 0; i < numberedCount_; ++i) out.push_back({s.life, s.score + numberedValues_[i]});
    // A mole can pop up and be eaten within one tick: its value is only in the pool afterwards.
    for (int i = 0; i < g.mushroomCount; ++i)
      if (g.mushrooms[i].variety == Numbered) out.push_back({s.life, s.score + g.mushrooms[i].value});
    for (int32_t points : kHatPoints) {
      out.push_back({s.life, s.score + points});
      out.push_back({s.life, s.score - points});
    }
    out.push_back({s.life, s.score - lastPenalty_});  // restart
  };
  std::vector<State> once, twice;
  events({lastLife_, lastScore_}, once);
  for (const State& s : once)
    if (s.life == life && s.score == score) return true;
  for (const State& s : once) events(s, twice);
  for (const State& s : twice)
    if (s.life == life && s.score == score) return true;
  return fail("life " + std::to_string(lastLife_) + " -> " + std::to_string(life) + " and score " +
              std::to_string(lastScore_) + " -> " + std::to_string(score) + " by no rule");
}

bool Monkey::check() {
  Game& g = game();
  const std::string problem = fieldProblem();
  if (!problem.empty()) return fail(problem);

  const EntPlayer& p = g.player(0);
  // Random levels always hold the living player; a map may leave it out, a finished pack is empty.
  if (g.levelSource == 0 && !p.dead && g.cellAt(p.x, p.y).occupant != &p) return fail("player 0 not on the field");
  if (!scoreAndLifeFollowTheRules()) return false;
  // The score screen is drawn over the menu; with the menu closed nothing could ever hide it.
  if (g.highScores.shown && !g.menu.open) return fail("the score screen is shown with the menu closed");

  if (p.dead && !lastDead_) ++counts_.deaths;
  if (p.life == 100 && p.score == 0 && (lastLife_ != 100 || lastScore_ != 0 || g.levelNumber < lastLevel_))
    ++counts_.newGames;
  // The first level of a run is numbered 1: rising to it starts a run, it wins nothing.
  if (g.levelNumber > lastLevel_ && g.levelNumber > 1) ++counts_.levelsWon;
  if (g.levelSource == 1) ++counts_.mapRuns;
  if (g.bonusKind != 0 && lastBonusKind_ == 0 && g.bonusKind < 4) ++counts_.bonusLevels[g.bonusKind];
  if (g.bonusKind != 0) ++counts_.bonusTicks;
  if (p.hatKind != 0 && lastHatKind_ == 0) ++counts_.hatsPutOn;
  if (g.menu.open) ++counts_.menuTicks;
  if (p.score > counts_.bestScore) counts_.bestScore = p.score;
  lastLife_ = p.life;
  lastScore_ = p.score;
  lastDead_ = p.dead;
  lastLevel_ = g.levelNumber;
  lastBonusKind_ = g.bonusKind;
  lastHatKind_ = p.hatKind;
  lastPenalty_ = restartPenalty();
  numberedCount_ = 0;
  for (int i = 0; i < g.mushroomCount && numberedCount_ < kCellCount; ++i)
    if (g.mushrooms[i].active && g.mushrooms[i].variety == Numbered) numberedValues_[numberedCount_++] = g.mushrooms[i].value;
  return true;
}

bool Monkey::run(uint64_t ticks) {
  std::uniform_int_distribution<uint32_t> jitter(0, 3);
  const uint64_t goal = counts_.ticks + ticks;
  while (counts_.ticks < goal) {
    act();
    const uint32_t before = loopState().ticksRun;
    // Every pass is at least one tick period after the last tick, so each pass runs a tick.
    advanceFakeClock(tickPeriod + jitter(random_));
    loopPass();
    Game& g = game();
    pullTimerIn(kWellAfterMs, g.wells[0], g.wellTimerLast, g.wellTimerInterval);
    pullTimerIn(kHatAfterMs, g.hats[0], g.hatTimerLast, g.hatTimerInterval);
    ++counts_.passes;
    if (loopState().quitRequested) {
      // "Quit Game" was chosen: the game would end here; the monkey plays on.
      ++counts_.quitRequests;
      loopState().quitRequested = false;
    }
    if (loopState().ticksRun != before) {
      ++counts_.ticks;
      if (!check()) return false;
    }
  }
  return true;
}

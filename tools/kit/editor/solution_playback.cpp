// SPDX-License-Identifier: MIT
// Playing a solution back: one main-loop pass as headless play makes it (the held direction
// requested, then the tick), paced by the real clock.
#include "editor/solution_playback.h"

#include "core/game.h"
#include "core/tick.h"
#include "shell/loop.h"
#include "util/clock.h"

namespace {
// A press that never finishes its step (the game's slides always do) is let go.
constexpr int32_t kMaxPassesPerMove = 1000;
// After a stall (the window dragged, the machine busy) the playback goes on from now rather
// than racing through the ticks it missed.
constexpr uint32_t kMostTicksBehind = 10;
}  // namespace

void SolutionPlayback::start(const std::string& moves) {
  moves_ = moves;
  next_ = 0;
  passes_ = 0;
  won_ = false;
  playing_ = true;
  due_ = ticksNow() + tickPeriod;
  // The get-ready opening is skipped, as headless play skips it.
  game().levelStarted = 1;
}

bool SolutionPlayback::advance() {
  const uint32_t now = ticksNow();
  if (now - due_ > kMostTicksBehind * tickPeriod && static_cast<int32_t>(now - due_) > 0) due_ = now;
  while (playing_ && static_cast<int32_t>(now - due_) >= 0) {
    due_ += tickPeriod;
    pass();
  }
  return playing_;
}

void SolutionPlayback::pass() {
  Game& g = game();
  EntPlayer& p = g.player(0);
  if (next_ >= moves_.size() || p.dead == 1) {
    playing_ = false;
    return;
  }
  const char move = moves_[next_];
  const int32_t direction = move == 'U' ? Up : move == 'D' ? Down : move == 'L' ? Left : Right;
  // Between two ticks a held button is requested again and again: a bump that empties the cell
  // (a push, a meal, a smash, a hat) is followed by the step into it.
  p.move(direction);
  if (p.moving == 0 && g.levelComplete == 0) p.move(direction);
  if (g.levelComplete == 1) {  // the won level stays as it stands; the tick would build the next
    next_ = moves_.size();
    won_ = true;
    playing_ = false;
    return;
  }
  gameTick();
  if (p.moving == 0 || ++passes_ >= kMaxPassesPerMove) {
    ++next_;
    passes_ = 0;
  }
}

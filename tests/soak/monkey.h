// SPDX-License-Identifier: MIT
// A headless monkey: drives the real game pass by pass through the main loop with a fake clock
// and seeded random buttons (as keys), pointer releases and stylus taps, and checks the game's
// invariants after every game tick. The timed well and hat of random runs show a few seconds into
// each level instead of minutes, and the monkey soon walks to a well, a hat or a bonus level's exit
// in view, so it goes down wells, through bonus levels and wears hats. Needs a current game record
// and an open (dummy) screen.
#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "core/entity.h"

struct MonkeyCounts {
  uint64_t ticks = 0;
  uint64_t passes = 0;
  uint64_t newGames = 0;   // runs started (life back to 100, score 0)
  uint64_t mapRuns = 0;    // ticks spent on map levels
  uint64_t levelsWon = 0;  // level number rose within a run
  uint64_t deaths = 0;
  uint64_t quitRequests = 0;
  uint64_t bonusLevels[4] = {};  // bonus levels begun through a well, by kind (1 to 3)
  uint64_t bonusTicks = 0;       // ticks spent in bonus levels
  uint64_t hatsPutOn = 0;
  uint64_t menuTicks = 0;   // ticks with the menu open
  int32_t bestScore = 0;

  uint64_t allBonusLevels() const { return bonusLevels[1] + bonusLevels[2] + bonusLevels[3]; }
};

class Monkey {
 public:
  // The touch panel is read from touchPath, which the monkey writes its stylus records to.
  Monkey(uint32_t seed, const char* touchPath);

  // Runs loop passes until ticks more game ticks have run. False at the first broken invariant,
  // described by failure().
  bool run(uint64_t ticks);
  const std::string& failure() const { return failure_; }
  const MonkeyCounts& counts() const { return counts_; }

 private:
  void act();
  // Stylus down (on aim when it is on the field, else somewhere random) or up.
  void tap(bool down, const BaseEntity* aim = nullptr);
  // What a player would go for first: a well, a hat on the board, a bonus level's exit.
  const BaseEntity* prize();
  // Lets go of every direction and holds the stylus for passes passes.
  void walkTo(const BaseEntity* aim, int passes);
  bool check();
  bool scoreAndLifeFollowTheRules();
  bool fail(const std::string& what);

  std::mt19937 random_;
  const char* touchPath_;
  MonkeyCounts counts_;
  std::string failure_;
  bool held_[4] = {};
  int tapPasses_ = 0;
  const BaseEntity* aim_ = nullptr;  // what the held stylus was aimed at
  // Player 0 and the field as the last tick left them.
  int32_t lastLife_ = 100;
  int32_t lastScore_ = 0;
  int32_t lastLevel_ = 0;
  uint8_t lastDead_ = 0;
  int32_t lastPenalty_ = 0;
  int32_t lastBonusKind_ = 0;
  int32_t lastHatKind_ = 0;
  int32_t numberedValues_[kCellCount] = {};  // of the numbered mushrooms on the field
  int numberedCount_ = 0;
};

// SPDX-License-Identifier: MIT
// Headless play: the game's own record, tick, pieces and player driven by scripted direction
// presses on the fake clock, with no screen, no menu and no get-ready wait. Owns the game record
// of the run and the report of where the run ended; it never touches files itself.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/game.h"

// Where a headless run stands; the report the kit prints.
struct HeadlessReport {
  bool complete = false;  // the level was won
  bool dead = false;
  int32_t life = 0;
  int32_t score = 0;
  bool purple = false;
  int32_t hatKind = 0;
  int32_t playerX = 0;
  int32_t playerY = 0;
  int32_t movesMade = 0;
  int32_t movesRefused = 0;
  int32_t ticks = 0;
  // 11 rows of 17 legend characters, top row first (fieldLegend).
  std::string field[kGridRows];
};

// The legend character (levels/legend.h) of whatever cell (x, y) of the current record holds: '.'
// empty (or a piece out of play), '@' player, 'o' crate, '#' steel block (or a frozen crate),
// 'r' 'p' 'b' 'g' 'n' 'e' the red, purple, blue, golden, numbered and exit mushrooms, 'w' well,
// '1'..'6' a hat of that kind, 'f' butterfly.
char fieldLegend(int32_t x, int32_t y);

class HeadlessRun {
 public:
  // Builds a fresh game record in the working directory with every time source faked and the
  // generator seeded with seed, sets the console model (wiz: the WIZ periods and slide) and starts
  // a run of random levels, as "New Game" does. The record lives until the run is destroyed.
  HeadlessRun(uint32_t seed, bool wiz);
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Replaces the random level by map level 1 of pack, as choosing that pack in the menu does.
  void loadPack(const char* pack);
  // Closes the menu and lets play begin at once; call after the level is set up.
  void beginPlay();

  // One press of direction (Up..Right), held until the player has finished a step, or released
  // after one tick when it does not start one. Counted as made when the player changed cells or
  // acted on the piece in its way (or won the level), otherwise as refused. Ignored once the run
  // is over (won or dead).
  void press(int32_t direction);
  // One step's time without a press (9 ticks on the GP2X, 18 on the WIZ).
  void idle();
  // True once the level is won or the player is dead; later presses do nothing.
  bool over() const;

  HeadlessReport report() const;
  Game& record() { return *game_; }

 private:
  // One main-loop pass: the clock moves one tick period, the generator refreshes, a held
  // direction is requested, and the tick runs unless the level was just won.
  void pass(int32_t heldDirection);

  std::unique_ptr<Game> game_;
  bool won_ = false;
  int32_t made_ = 0;
  int32_t refused_ = 0;
  int32_t ticks_ = 0;
};

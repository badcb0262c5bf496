// SPDX-License-Identifier: MIT
// The game record: the one object holding the whole state of the running game (back buffer,
// level progress, image cache, font, scores, menu, effects, grid and the fixed piece pools).
// Every part of the program reaches the current record through game().
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

#include "core/effects.h"
#include "core/entity.h"
#include "frontend/high_scores.h"
#include "frontend/menu.h"
#include "frontend/run_end.h"
#include "media/font.h"
#include "media/image_cache.h"
#include "pieces/box.h"
#include "pieces/mushroom.h"
#include "pieces/well.h"
#include "player/butterfly.h"
#include "player/hat.h"
#include "player/player.h"

constexpr int kPoolSize = kCellCount;  // one piece of a kind per cell
constexpr int kMaxPlayers = 5;
constexpr int kHintSize = 256;

class Game {
 public:
  // Loads every sprite, the font, the scores and the pack list, and places player 0 on an empty
  // field behind the open menu. Becomes the current record for game().
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Becomes the current record again (after another one, such as a watched replay's, is gone).
  void makeCurrent();
  // The cell at column x (0..16), row y (0..10). No bounds check.
  Cell& cellAt(int x, int y) { return grid[x][y]; }
  // Entry i (0..4) of players.
  EntPlayer& player(int i) { return players[i]; }
  // Places a new player, set up as name, on a random empty cell; nothing when all 5 are placed.
  void addPlayer(const char* name);
  // Puts the next entry of pool (index count) into cell (x, y): sets its position, runs setUp on
  // it, points the cell at it and counts it. Returns the entry; null, changing nothing, when the
  // pool is full.
  template <class Piece, int Size, class SetUp>
  Piece* placeFromPool(Piece (&pool)[Size], int32_t& count, int32_t x, int32_t y, SetUp setUp) {
    if (count >= Size) return nullptr;
    Piece& piece = pool[count];
    piece.setPosition(x, y);
    setUp(piece);
    cellAt(x, y).occupant = &piece;
    ++count;
    return &piece;
  }

  SDL_Surface* backBuffer = nullptr;
  uint8_t bonusPending = 0;
  int32_t bonusKind = 0;
  uint8_t levelComplete = 0;
  int32_t levelSource = 0;
  int32_t levelStartScore = 0;
  std::string packName;
  int32_t splashStart = 0;
  ImageCache images;
  Font font;
  HighScoreTable highScores;
  Menu menu;
  RunEndScreen runEnd;
  EffectPool effects;
  Cell grid[kGridColumns][kGridRows];
  EntPlayer players[kMaxPlayers];
  int32_t playerCount = 0;
  EntMushroom mushrooms[kPoolSize];
  int32_t mushroomCount = 0;
  EntBox boxes[kPoolSize];
  int32_t boxCount = 0;
  EntButterfly butterflies[kPoolSize];
  int32_t butterflyCount = 0;
  EntHat hats[kPoolSize];
  int32_t hatCount = 0;
  int32_t hatTimerLast = 0;
  int32_t hatTimerInterval = 0;
  EntWell wells[kPoolSize];
  int32_t wellCount = 0;
  int32_t wellTimerLast = 0;
  int32_t wellTimerInterval = 0;
  int32_t levelNumber = 0;
  uint8_t levelStarted = 0;
  int32_t readyStartTicks = 0;
  char levelHint[kHintSize] = {};
  SDL_Surface* gridImage = nullptr;
  SDL_Surface* moleGridImage = nullptr;
  SDL_Surface* getReadyImage = nullptr;
  SDL_Surface* goImage = nullptr;

 private:
  void loadSprites();
};

// The current game record. Only valid while one exists.
Game& game();
// True while a game record exists.
bool haveGame();

// SPDX-License-Identifier: MIT
// Shared test fixtures: a fresh temporary working directory per test, the fake clock, and a
// fresh game record built over a copy of the generated default data.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game.h"

// Runs each test in its own new temporary directory (removed afterwards) with the fake clock at 1000 ms.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes bytes to a file under the working directory, creating folders as needed.
  void writeFile(const std::string& path, const std::string& bytes);
  std::string readFile(const std::string& path);
  // Copies a folder of the generated default data (for example "sprites") into the working directory.
  void copyData(const std::string& folder);

  std::string dir_;
  std::string oldDir_;
};

// A run has just ended. Desktop builds show the end-of-run screen first: true when it is up, and
// it is then left for the scores, as a press of B would. The consoles go straight to the scores:
// true when the screen is not up.
bool passRunEndScreen();

// A TempDirTest with the default sprites copied in and a fresh Game built over them.
class GameTest : public TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  Game& g() { return *game_; }

  std::unique_ptr<Game> game_;
};

// An event with every byte zero, to fill in and push. `SDL_Event e{}` is not enough: clang zeroes
// only the union's first member, leaving a joystick event's device and hat numbers as whatever
// the stack held.
SDL_Event zeroedEvent();

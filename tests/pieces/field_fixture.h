// SPDX-License-Identifier: MIT
// A game record with an empty field and player 0 placed by hand, for the piece tests: pieces
// are put into cells directly so each test sees exactly the neighbourhood it needs.
#pragma once
#include <string>

#include "core/game.h"
#include "media/sound.h"
#include "support/field.h"
#include "support/test_support.h"

class FieldTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    clearField();
    g().levelStarted = 1;
    markSound();
  }

  EntPlayer& placePlayer(int x, int y, int facing) {
    EntPlayer& p = g().player(0);
    putPiece(p, x, y);
    p.facing = facing;
    return p;
  }

  EntBox& addBox(int x, int y, uint8_t pushable) {
    return *g().placeFromPool(g().boxes, g().boxCount, x, y, [pushable](EntBox& b) { b.setUpBox(pushable); });
  }

  EntMushroom& addMushroom(int x, int y, int variety, int value = 0) {
    return *g().placeFromPool(g().mushrooms, g().mushroomCount, x, y, [=](EntMushroom& m) {
      m.setUpMushroom(variety);
      m.value = value;
    });
  }

  // Plays a marker so "no sound" shows as the marker still being the last request.
  void markSound() { playSound("marker"); }
  std::string lastSound() const {
    const char* s = lastSoundRequested();
    return s ? s : "";
  }
};

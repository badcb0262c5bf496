// A game record with an empty field and player 0 placed by hand, for the piece tests: pieces
// are put into cells directly so each test sees exactly the neighbourhood it needs.
#pragma once
#include <string>

#include "core/game.h"
#include "media/sound.h"
#include "support/test_support.h"

class FieldTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int x = 0; x < kGridColumns; ++x)
      for (int y = 0; y < kGridRows; ++y) g().cellAt(x, y).occupant = nullptr;
    g().levelStarted = 1;
    markSound();
  }

  EntPlayer& placePlayer(int x, int y, int facing) {
    EntPlayer& p = g().player(0);
    p.setPosition(x, y);
    p.facing = facing;
    g().cellAt(x, y).occupant = &p;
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

// SPDX-License-Identifier: MIT
// The player's life, hats and death against real pieces, run through the game tick: a free
// butterfly flies in and strikes, hats are worn by walking into them, a purple mushroom kills.
#include "core/tick.h"
#include "pieces/field_fixture.h"
#include "util/clock.h"

namespace {

class EncounterTest : public FieldTest {
 protected:
  // A free butterfly two rows below player 0, where it sees the player and flies at it.
  EntButterfly& sendButterfly() {
    const EntPlayer& p = g().player(0);
    return *g().placeFromPool(g().butterflies, g().butterflyCount, p.x, p.y + 2,
                              [](EntButterfly& b) { b.setUpButterfly(""); });
  }
  // Game ticks 33 ms apart until done() holds; false if it never does within 200.
  template <typename Done>
  bool tickUntil(Done done) {
    for (int t = 0; t < 200; ++t) {
      if (done()) return true;
      advanceFakeClock(33);
      gameTick();
    }
    return done();
  }
  void wearHat(int32_t hatKind) {
    EntPlayer& p = g().player(0);
    g().placeFromPool(g().hats, g().hatCount, p.x + 1, p.y, [hatKind](EntHat& hat) { hat.setUpHat(hatKind); });
    p.move(Right);
  }
};

TEST_F(EncounterTest, AStrikeTakesThePurplePowerThenTheHatThenLife) {
  struct Case {
    const char* what;
    uint8_t purple;
    int32_t hats[2];  // worn in this order; 0: none
    int32_t life, score;
    int32_t scoreWorn;  // after the hats are on
    uint8_t purpleAfter;
    int32_t hatAfter, lifeAfter, scoreAfter, hurtAfter;
    const char* sound;
  };
  const Case cases[] = {
      {"unprotected", 0, {0, 0}, 100, 600, 600, 0, 0, 67, 500, 1, "sounds/hit.wav"},
      {"low life", 0, {0, 0}, 2, -7, -7, 0, 0, 2, -6, 1, "sounds/hit.wav"},
      {"hat 1", 0, {1, 0}, 100, 1000, -1500, 0, 0, 100, 1000, 0, "sounds/bde.wav"},
      {"hat 2 over hat 5", 0, {5, 2}, 100, 1000, 11500, 0, 0, 100, 5000, 0, "sounds/bde.wav"},
      {"purple and hat 5", 1, {5, 0}, 100, 1000, 5000, 0, 5, 100, 5000, 0, "sounds/bde.wav"},
  };
  for (const Case& c : cases) {
    clearField();
    g().butterflyCount = 0;
    g().hatCount = 0;
    EntPlayer& p = placePlayer(8, 5, Down);
    p.hatKind = 0;
    p.hurt = 0;
    p.purple = c.purple;
    p.life = c.life;
    p.score = c.score;
    for (int32_t kind : c.hats)
      if (kind) wearHat(kind);
    EXPECT_EQ(p.score, c.scoreWorn) << c.what;
    EntButterfly& b = sendButterfly();
    ASSERT_TRUE(tickUntil([&] { return b.caught == 1; })) << c.what;
    EXPECT_EQ(b.position(), GridPos(8, 6)) << c.what;
    EXPECT_EQ(g().cellAt(8, 6).occupant, &b) << c.what;
    EXPECT_EQ(p.purple, c.purpleAfter) << c.what;
    EXPECT_EQ(p.hatKind, c.hatAfter) << c.what;
    EXPECT_EQ(p.life, c.lifeAfter) << c.what;
    EXPECT_EQ(p.score, c.scoreAfter) << c.what;
    EXPECT_EQ(p.hurt, c.hurtAfter) << c.what;
    EXPECT_EQ(lastSound(), c.sound) << c.what;
    EXPECT_EQ(p.dead, 0) << c.what;
  }

  // After the unprotected strikes of the last case, the tint lasts two arrivals; the player
  // walks over the butterfly that struck it.
  EntPlayer& p = g().player(0);
  p.purple = 0;
  p.hatKind = 0;
  EntButterfly& b = sendButterfly();
  ASSERT_TRUE(tickUntil([&] { return b.caught == 1; }));
  ASSERT_EQ(p.hurt, 1);
  const int32_t hurtAfterArrival[] = {2, 0};
  for (int32_t expected : hurtAfterArrival) {
    p.move(Down);
    ASSERT_EQ(p.moving, 1);
    ASSERT_TRUE(tickUntil([&] { return p.moving == 0; }));
    EXPECT_EQ(p.hurt, expected);
  }
  EXPECT_EQ(p.position(), GridPos(8, 7));
}

TEST_F(EncounterTest, StrikesNeverKillButAPurpleMushroomDoes) {
  EntPlayer& p = placePlayer(8, 5, Left);
  p.life = 4;
  p.score = 850;
  for (int strike = 0; strike < 3; ++strike) {
    EntButterfly& b = sendButterfly();
    ASSERT_TRUE(tickUntil([&] { return b.caught == 1; }));
    g().cellAt(b.x, b.y).occupant = nullptr;
  }
  EXPECT_EQ(p.life, 2);
  EXPECT_EQ(p.score, 850 - 141 - 118 - 98);
  EXPECT_EQ(p.dead, 0);

  p.score = 850;
  p.life = 40;
  addMushroom(7, 5, VarietyP);
  p.move(Left);
  EXPECT_EQ(p.life, 0);
  EXPECT_EQ(p.score, 1000);
  ASSERT_TRUE(tickUntil([&] { return p.dead == 1; }));
  const BaseEntity* left = g().cellAt(8, 5).occupant;
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->kind, KindMushroom);
  EXPECT_EQ(static_cast<const EntMushroom*>(left)->variety, Numbered);
  EXPECT_EQ(static_cast<const EntMushroom*>(left)->value, 250);
  EXPECT_EQ(g().menu.open, 1);
  EXPECT_EQ(g().menu.cursor, 2);
  EXPECT_TRUE(passRunEndScreen());
  EXPECT_EQ(g().highScores.shown, 1);

  // A butterfly flying at the fallen player's cell only bumps the mushroom left there.
  EntButterfly& b = sendButterfly();
  for (int t = 0; t < 100; ++t) {
    advanceFakeClock(33);
    gameTick();
  }
  EXPECT_EQ(b.caught, 0);
  EXPECT_EQ(g().cellAt(8, 5).occupant, left);
}

}  // namespace

// SPDX-License-Identifier: MIT
// EntWell: the timed well's flicker, its six seconds and the single well of the timer; the steady
// map well on its second image; what a well does for player 0, for another player and for a
// butterfly; and the three bonus levels chosen about equally often.
#include "pieces/well.h"

#include <cstdlib>

#include "field_fixture.h"
#include "levels/run.h"
#include "media/pixels.h"
#include "util/clock.h"

namespace {

class WellTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    firstSetupFlag = false;
  }
  EntWell& addWell(int x, int y, uint8_t permanent) {
    return *g().placeFromPool(g().wells, g().wellCount, x, y, [permanent](EntWell& w) { w.setUpWell(permanent); });
  }
  int countOnField(int variety) { return mushroomsOnField(variety); }
  // Pixels of the back buffer that differ from image drawn alone at the cell of (x, y).
  int differsFromImageAt(const char* image, int x, int y) {
    SDL_Surface* expected = SDL_ConvertSurface(g().backBuffer, g().backBuffer->format, SDL_SWSURFACE);
    SDL_FillRect(expected, nullptr, 0);
    drawImage(g().images.find(image), expected, g().cellAt(x, y).screenX, g().cellAt(x, y).screenY);
    int differing = 0;
    for (int py = 0; py < 240; ++py)
      for (int px = 0; px < 320; ++px) differing += getPixel(expected, px, py) != getPixel(g().backBuffer, px, py);
    SDL_FreeSurface(expected);
    return differing;
  }
};

}  // namespace

TEST_F(WellTest, ATimedWellFlickersEvery200MsAndVanishesAfterSixSeconds) {
  setFakeClock(50000);
  spawnTimedWell();
  EntWell& well = g().wells[0];
  ASSERT_EQ(well.active, 1);
  EXPECT_EQ(g().cellAt(well.x, well.y).occupant, &well);
  EXPECT_EQ(lastSound(), "sounds/wellshow.wav");
  EXPECT_EQ(g().wellCount, 0);
  EXPECT_EQ(well.permanent, 0);

  // lastFlip starts far back, so the first tick flips; then every tick more than 200 ms later.
  well.update();
  EXPECT_EQ(well.frame, 1);
  advanceFakeClock(200);
  well.update();
  EXPECT_EQ(well.frame, 1);
  advanceFakeClock(1);
  well.update();
  EXPECT_EQ(well.frame, 0);

  setFakeClock(56000);
  well.update();
  EXPECT_EQ(well.active, 1);
  advanceFakeClock(1);
  well.update();
  EXPECT_EQ(well.active, 0);
  EXPECT_EQ(g().cellAt(well.x, well.y).occupant, nullptr);
}

TEST_F(WellTest, TheTimerShowsNoSecondWellWhileOneShows) {
  spawnTimedWell();
  EntWell& well = g().wells[0];
  const GridPos first = well.position();
  const int32_t shownAt = well.shownAt;
  markSound();
  advanceFakeClock(3000);
  spawnTimedWell();
  EXPECT_EQ(well.position(), first);
  EXPECT_EQ(well.shownAt, shownAt);
  EXPECT_EQ(lastSound(), "marker");
  EXPECT_EQ(countCells([&](const BaseEntity* o) { return o == &well; }), 1);

  // Once it has gone, the next expiry shows it again.
  advanceFakeClock(3001);
  well.update();
  ASSERT_EQ(well.active, 0);
  spawnTimedWell();
  EXPECT_EQ(well.active, 1);
  EXPECT_EQ(lastSound(), "sounds/wellshow.wav");
}

TEST_F(WellTest, AMapWellStaysOnItsSecondImage) {
  EntWell& well = addWell(4, 4, 1);
  for (int i = 0; i < 50; ++i) {
    advanceFakeClock(250);
    well.update();
    ASSERT_EQ(well.frame, 1);
  }
  EXPECT_EQ(well.active, 1);
  EXPECT_EQ(g().cellAt(4, 4).occupant, &well);

  SDL_FillRect(g().backBuffer, nullptr, 0);
  well.draw();
  EXPECT_EQ(differsFromImageAt("sprites/well2.fif", 4, 4), 0);
  EXPECT_GT(differsFromImageAt("sprites/well.fif", 4, 4), 0);
  well.active = 0;
  SDL_FillRect(g().backBuffer, nullptr, 0);
  well.draw();
  EXPECT_GT(differsFromImageAt("sprites/well2.fif", 4, 4), 0);
}

TEST_F(WellTest, PlayerZeroLeavesForABonusLevelBuiltAroundIt) {
  EntPlayer& p = placePlayer(6, 6, Right);
  addWell(7, 6, 1);
  g().levelNumber = 4;
  p.move(Right);
  EXPECT_EQ(lastSound(), "sounds/well.wav");
  EXPECT_EQ(g().wells[0].active, 0);
  EXPECT_EQ(g().bonusPending, 1);
  ASSERT_GE(g().bonusKind, 1);
  ASSERT_LE(g().bonusKind, 3);
  EXPECT_EQ(g().cellAt(6, 6).occupant, &p);
  EXPECT_EQ(p.position(), GridPos(6, 6));
  EXPECT_EQ(g().levelNumber, 4);
  EXPECT_EQ(countOnField(Exit), 1);
}

TEST_F(WellTest, EachBonusLevelComesAboutAThirdOfTheTime) {
  std::srand(424242);
  EntPlayer& p = placePlayer(6, 6, Right);
  int kinds[4] = {};
  for (int use = 0; use < 900; ++use) {
    g().bonusPending = 0;
    g().bonusKind = 0;
    p.purple = 0;
    EntWell& well = g().wells[0];
    well.setPosition(7, 6);
    well.setUpWell(0);
    g().cellAt(7, 6).occupant = &well;
    well.interact(1, &p);
    ASSERT_GE(g().bonusKind, 1);
    ASSERT_LE(g().bonusKind, 3);
    ++kinds[g().bonusKind];
    // Each kind builds its own level: the maze gives the purple power, the mole level has no red.
    EXPECT_EQ(p.purple, g().bonusKind == 3 ? 1 : 0);
    EXPECT_EQ(countOnField(VarietyR) > 0, g().bonusKind != 2);
    EXPECT_EQ(countOnField(Numbered), g().bonusKind == 3 ? 1 : 0);
  }
  for (int kind = 1; kind <= 3; ++kind) {
    EXPECT_GT(kinds[kind], 240) << "kind " << kind;
    EXPECT_LT(kinds[kind], 360) << "kind " << kind;
  }
}

TEST_F(WellTest, OnlyAPlayersBumpUsesTheWellAndOnlyPlayerZeroStartsABonusLevel) {
  EntWell& well = addWell(7, 6, 0);
  EntButterfly butterfly;
  butterfly.setUpButterfly("");
  well.interact(1, &butterfly);
  well.interact(0, &g().player(0));
  EXPECT_EQ(well.active, 1);
  EXPECT_EQ(g().cellAt(7, 6).occupant, &well);
  EXPECT_EQ(lastSound(), "marker");

  EntPlayer& other = g().player(1);
  other.setUpPlayer("Other");
  well.interact(1, &other);
  EXPECT_EQ(well.active, 0);
  EXPECT_EQ(g().cellAt(7, 6).occupant, nullptr);
  EXPECT_EQ(lastSound(), "sounds/well.wav");
  EXPECT_EQ(g().bonusPending, 0);
  EXPECT_EQ(g().bonusKind, 0);
}

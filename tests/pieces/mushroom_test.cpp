// SPDX-License-Identifier: MIT
// Mushrooms: what each variety does to the player and which sound it plays, the last-red rule,
// the Exit, the labels near the player and the mole phase of the mole level.
#include <cstring>

#include "core/tick.h"
#include "field_fixture.h"
#include "media/pixels.h"
#include "util/clock.h"

namespace {
// One mushroom to eat and what it should change, given as differences from a life of 100 and a
// score of 1000.
struct EatCase {
  int variety;
  int value;
  int lifeDelta;
  int scoreDelta;
  const char* sound;  // a prefix for the crunch, which picks one of nine files
};
}  // namespace

TEST_F(FieldTest, EachVarietyChangesThePlayerAndPlaysItsSound) {
  // VarietyP, for example, must leave life 60 and score 1150. For numbered mushrooms the sign of
  // the value picks the sound: -40 hurts, while 0 counts with the positive values. VarietyR is
  // left out because eating the last one would complete the level.
  const EatCase cases[] = {
      {VarietyP, 0, -40, 150, "sounds/crunch/c"},
      {VarietyB, 0, 0, 0, "sounds/crunch/c"},  // no pushable box to freeze
      {VarietyS, 0, 0, 0, "sounds/purplepickup.wav"},
      {Numbered, -40, 0, -40, "sounds/hit.wav"},
      {Numbered, 0, 0, 0, "sounds/gravepickup.wav"},
      {Numbered, 75, 0, 75, "sounds/gravepickup.wav"},
  };
  for (const EatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "variety " << c.variety << " value " << c.value);
    EntPlayer& p = placePlayer(4, 4, Right);
    p.life = 100;
    p.score = 1000;
    // The power outlasts the round that grants it, so without this reset the Numbered rounds after
    // VarietyS would start with it.
    p.purple = 0;
    EntMushroom& m = addMushroom(5, 4, c.variety, c.value);
    markSound();
    m.interact(1, &p);
    EXPECT_EQ(p.life, 100 + c.lifeDelta);
    EXPECT_EQ(p.score, 1000 + c.scoreDelta);
    EXPECT_EQ(p.purple, c.variety == VarietyS ? 1 : 0);
    EXPECT_EQ(m.active, 0);
    EXPECT_EQ(g().cellAt(5, 4).occupant, nullptr);
    // rfind with position 0 can match only at the start, so a result of 0 means that the sound
    // begins with the expected prefix.
    EXPECT_EQ(lastSound().rfind(c.sound, 0), 0u) << lastSound();
    // The field holds no red in any round, so this also shows that eating another variety does not
    // count as taking the last red.
    EXPECT_EQ(g().levelComplete, 0);
  }
}

// Sums must stop at the 32-bit limits rather than wrap; signed overflow is undefined in C++, so
// the limit cannot be applied to a result that has already overflowed.
TEST_F(FieldTest, LifeAndScoreStopAtTheirLimits) {
  // A map may hold numbered mushrooms worth up to the 32-bit limit either way.
  struct Case {
    int variety;
    int32_t value, life, score, lifeAfter, scoreAfter;
  };
  // Numbered mushrooms change only the score. VarietyR adds 10 life and 50 score, so INT32_MAX - 5
  // and INT32_MAX - 20 both pass the top; VarietyP takes 40 life and adds 150 score, so its row
  // meets the lower limit for life and the upper one for score.
  const Case cases[] = {
      {Numbered, INT32_MAX, 100, INT32_MAX, 100, INT32_MAX},
      {Numbered, INT32_MAX, 100, 1, 100, INT32_MAX},
      {Numbered, INT32_MIN, 100, -1, 100, INT32_MIN},
      {Numbered, INT32_MIN, 100, INT32_MIN, 100, INT32_MIN},
      {Numbered, INT32_MAX, 100, -1, 100, INT32_MAX - 1},  // no limit reached: the plain sum
      {VarietyR, 0, INT32_MAX - 5, INT32_MAX - 20, INT32_MAX, INT32_MAX},
      {VarietyP, 0, INT32_MIN + 5, INT32_MAX - 100, INT32_MIN, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variety " << c.variety << " value " << c.value << " life " << c.life
                                    << " score " << c.score);
    EntPlayer& p = placePlayer(4, 4, Right);
    p.life = c.life;
    p.score = c.score;
    addMushroom(5, 4, c.variety, c.value).interact(1, &p);
    EXPECT_EQ(p.life, c.lifeAfter);
    EXPECT_EQ(p.score, c.scoreAfter);
  }
}

TEST_F(FieldTest, CrunchIsOneOfNineFiles) {
  EntPlayer& p = placePlayer(4, 4, Right);
  // The file is picked at random, so the loop samples it 60 times; it checks the range of the
  // digit, not that every file turns up. Eating empties the cell for the next mushroom.
  for (int i = 0; i < 60; ++i) {
    addMushroom(5, 4, VarietyP).interact(1, &p);
    const std::string s = lastSound();
    // The equal length rules out a two-digit number and makes index 15, the character after
    // "sounds/crunch/c", valid to read.
    ASSERT_EQ(s.size(), std::strlen("sounds/crunch/c1.wav")) << s;
    EXPECT_GE(s[15], '1');
    EXPECT_LE(s[15], '9');
  }
}

TEST_F(FieldTest, BlueMushroomFreezesPushableBoxes) {
  // The box is far from both the mushroom and the player: freezing reaches the whole field.
  EntBox& box = addBox(1, 1, 1);
  EntPlayer& p = placePlayer(4, 4, Right);
  addMushroom(5, 4, VarietyB).interact(1, &p);
  EXPECT_EQ(box.pushable, 0);
  EXPECT_EQ(lastSound(), "sounds/freezeboxes.wav");
}

TEST_F(FieldTest, PurplePowerIsSetAgainWhenAlreadyHeld) {
  EntPlayer& p = placePlayer(4, 4, Right);
  p.purple = 1;
  addMushroom(5, 4, VarietyS).interact(1, &p);
  // The power is a flag and not a count, so a second pickup leaves 1 rather than 2.
  EXPECT_EQ(p.purple, 1);
}

TEST_F(FieldTest, OnlyTheLastRedOfANormalLevelCompletesIt) {
  EntPlayer& p = placePlayer(4, 4, Right);
  EntMushroom& first = addMushroom(5, 4, VarietyR);
  addMushroom(3, 4, VarietyR);
  // This one stays uneaten to the end, showing that other varieties do not hold up completion.
  addMushroom(8, 8, VarietyP);
  first.interact(1, &p);
  EXPECT_EQ(p.life, 110);
  EXPECT_EQ(p.score, 50);
  EXPECT_EQ(lastSound().rfind("sounds/crunch/c", 0), 0u);
  EXPECT_EQ(g().levelComplete, 0);
  // The second red took pool slot 1. It lies to the left while the player faces Right, so eating
  // does not depend on the facing.
  g().mushrooms[1].interact(1, &p);
  EXPECT_EQ(g().levelComplete, 1);
  EXPECT_EQ(lastSound(), "sounds/lastred.wav");
}

TEST_F(FieldTest, RedsNeverCompleteABonusLevel) {
  g().bonusKind = 1;
  EntPlayer& p = placePlayer(4, 4, Right);
  // Each red is the only one on the field when it is eaten, so the last-red condition is met twice
  // and only the bonus level holds completion back.
  addMushroom(5, 4, VarietyR).interact(1, &p);
  addMushroom(5, 4, VarietyR).interact(1, &p);
  EXPECT_EQ(g().levelComplete, 0);
  EXPECT_NE(lastSound(), "sounds/lastred.wav");
}

TEST_F(FieldTest, ExitEndsTheBonusLevel) {
  g().bonusKind = 2;
  EntPlayer& p = placePlayer(8, 9, Down);
  EntMushroom& exitMushroom = addMushroom(8, 10, Exit);
  exitMushroom.interact(1, &p);
  EXPECT_EQ(g().bonusKind, 0);
  EXPECT_EQ(g().levelComplete, 1);
  EXPECT_EQ(g().cellAt(8, 10).occupant, nullptr);
  // Unlike an eaten mushroom, the Exit leaves its cell but keeps its active flag.
  EXPECT_EQ(exitMushroom.active, 1);
  EXPECT_EQ(lastSound(), "sounds/gravepickup.wav");
}

TEST_F(FieldTest, NothingButAPlayerBumpEatsAMushroom) {
  EntMushroom& m = addMushroom(5, 4, VarietyR);
  EntButterfly& b = g().butterflies[0];
  b.kind = KindButterfly;
  m.interact(1, &b);
  // The piece is a real player this time, so only the first argument, 0 instead of 1, can refuse
  // the bump.
  m.interact(0, &placePlayer(4, 4, Right));
  EXPECT_EQ(m.active, 1);
  EXPECT_EQ(g().cellAt(5, 4).occupant, &m);
  EXPECT_EQ(lastSound(), "marker");
}

TEST_F(FieldTest, SpawnNumberedReplacesTheCellUnlessThePoolIsFull) {
  addBox(6, 6, 1);
  // The new mushroom takes over the cell although a box stands there.
  spawnNumberedMushroom(6, 6, -7);
  ASSERT_EQ(g().mushroomCount, 1);
  EXPECT_EQ(g().cellAt(6, 6).occupant, &g().mushrooms[0]);
  EXPECT_EQ(g().mushrooms[0].variety, Numbered);
  EXPECT_EQ(g().mushrooms[0].value, -7);
  // Setting the count by hand imitates a full pool; the spawn must then leave both the count and
  // the cell as they were.
  g().mushroomCount = kPoolSize;
  spawnNumberedMushroom(7, 7, 5);
  EXPECT_EQ(g().mushroomCount, kPoolSize);
  EXPECT_EQ(g().cellAt(7, 7).occupant, nullptr);
}

// Labels are drawn 20 pixels above the cell; whether any pixel there changed tells if one was drawn.
class LabelTest : public FieldTest {
 protected:
  // Clears the back buffer, draws only this mushroom and looks for a lit pixel in a window above
  // its cell. The window starts 22 pixels left of the cell, where "Exit Here" begins, and ends
  // above the cell's top edge, so the mushroom's own picture is not taken for a label.
  bool labelDrawn(EntMushroom& m) {
    SDL_FillRect(g().backBuffer, nullptr, 0);
    m.draw();
    const Cell& c = g().cellAt(m.x, m.y);
    for (int y = c.screenY - 20; y < c.screenY - 6; ++y)
      for (int x = c.screenX - 22; x < c.screenX + 60; ++x)
        if (getPixel(g().backBuffer, x, y) != 0) return true;
    return false;
  }
};

TEST_F(LabelTest, LabelsShowWithinTwoCellsOfThePlayer) {
  // Without the glyph images no label could light a pixel, and the test would fail for a reason
  // unrelated to distance.
  if (!g().font.glyphs[Green][glyphIndex('5')]) GTEST_SKIP() << "font not generated";
  EntMushroom& m = addMushroom(8, 6, Numbered, 55);
  placePlayer(5, 6, Right);  // three cells away in a line
  EXPECT_FALSE(labelDrawn(m));
  // The two axes are measured separately: 2 across and 2 down is still within reach.
  placePlayer(6, 4, Right);  // two cells away on both axes
  EXPECT_TRUE(labelDrawn(m));
}

TEST_F(LabelTest, ColourBlindLettersOnlyForTheFourPlainVarieties) {
  if (!g().font.glyphs[White][glyphIndex('R')]) GTEST_SKIP() << "font not generated";
  // Standing next to the mushroom rules out distance as the reason for a missing label.
  placePlayer(8, 5, Down);
  EntMushroom& red = addMushroom(8, 6, VarietyR);
  EXPECT_FALSE(labelDrawn(red));
  g().menu.colourBlind = 1;
  EXPECT_TRUE(labelDrawn(red));
  red.variety = Exit;
  g().menu.colourBlind = 0;
  EXPECT_TRUE(labelDrawn(red));  // "Exit Here" needs no setting
}

// Sets up the mole level with its Exit, whose update() drives the pop-ups. The Exit is added first
// and so holds pool slot 0.
class MolePhaseTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    g().bonusKind = 2;
    placePlayer(8, 9, Down);
    exit_ = &addMushroom(8, 10, Exit);
  }
  // Counts mushrooms standing in cells, whereas mushroomCount counts pool slots taken; the tests
  // below compare the two.
  int poppedOnField() { return mushroomsOnField(Numbered); }
  EntMushroom* exit_ = nullptr;
};

TEST_F(MolePhaseTest, EverySlotPopsUpAnInnerMushroomAtOnce) {
  exit_->update();
  EXPECT_EQ(poppedOnField(), kMoleSlots);
  // Starts at 1 to pass over the Exit. The bounds keep pop-ups off the outermost ring of cells,
  // and values run from -150 to 149.
  for (int i = 1; i < g().mushroomCount; ++i) {
    const EntMushroom& m = g().mushrooms[i];
    EXPECT_GE(m.x, 1);
    EXPECT_LE(m.x, 15);
    EXPECT_GE(m.y, 1);
    EXPECT_LE(m.y, 9);
    EXPECT_GE(m.value, -150);
    EXPECT_LT(m.value, 150);
  }
}

TEST_F(MolePhaseTest, AfterTwentyNineSecondsPopUpsVanishOnePerTickAndNoneReturn) {
  exit_->update();
  const int count = g().mushroomCount;
  // Every slot's wait (at most 6 s) has run out, and so has the phase.
  advanceFakeClock(29001);
  for (int tick = 1; tick <= kMoleSlots; ++tick) {
    exit_->update();
    EXPECT_EQ(poppedOnField(), kMoleSlots - tick);
  }
  EXPECT_EQ(exit_->timeUp, 1);
  // 200 ticks of 33 ms make 6.6 s, more than the longest wait of 6 s, so a slot that had started
  // waiting again would show up here.
  for (int tick = 0; tick < 200; ++tick) {
    advanceFakeClock(33);
    exit_->update();
  }
  EXPECT_EQ(poppedOnField(), 0);
  EXPECT_EQ(g().mushroomCount, count);
  // The Exit itself survives the end of the phase, so the player still has a way out.
  EXPECT_EQ(g().cellAt(8, 10).occupant, exit_);
}

TEST_F(MolePhaseTest, NoPopUpsBeforeTheirTimeOrOutsideTheMoleLevel) {
  exit_->update();
  const int count = g().mushroomCount;
  advanceFakeClock(1500);  // the shortest wait is 1500 ms and must be passed, not reached
  exit_->update();
  EXPECT_EQ(g().mushroomCount, count);
  EXPECT_EQ(poppedOnField(), kMoleSlots);

  g().bonusKind = 1;
  // Ten seconds outlast every wait, yet the total of 11.5 s is still short of the 29 s phase, so
  // only the changed bonusKind can explain that nothing moves.
  advanceFakeClock(10000);
  exit_->update();
  EXPECT_EQ(poppedOnField(), kMoleSlots);
}

// Through the game tick, as in play: only the Exit pops mushrooms up; no other variety, numbered
// ones included, starts a phase of its own.
TEST_F(MolePhaseTest, OnlyTheExitRunsThePhase) {
  g().levelSource = 1;  // no well or hat timers
  // The variety number doubles as the column, giving each mushroom its own cell in row 1.
  for (int variety = VarietyR; variety <= Numbered; ++variety) addMushroom(variety, 1, variety);
  const int count = g().mushroomCount;
  gameTick();
  // A rise of exactly kMoleSlots means that one phase ran; a second mushroom starting its own
  // would have taken more slots.
  EXPECT_EQ(g().mushroomCount, count + kMoleSlots);
}

TEST_F(MolePhaseTest, AFullInnerFieldDoesNotHangThePhase) {
  // Fills the 15 by 9 cells where pop-ups may appear, skipping the player's at (8,9).
  for (int x = 1; x <= 15; ++x)
    for (int y = 1; y <= 9; ++y)
      if (!g().cellAt(x, y).occupant) addBox(x, y, 0);
  const int count = g().mushroomCount;
  // Returning at all is half the test: a search that retried until it met a free cell would never
  // end here.
  exit_->update();
  EXPECT_EQ(g().mushroomCount, count);
}

// Each label is exactly drawText's rendering of its text at its place above the cell.
TEST_F(LabelTest, LabelsSitAtTheirPlaceAboveTheCell) {
  if (!g().font.glyphs[Green][glyphIndex('5')]) GTEST_SKIP() << "font not generated";
  struct Case {
    int variety, value;
    const char* text;
    int dx;  // from the cell's left edge
    int colour;
  };
  // Longer text starts further left: one character at 4, two at 1, three at -3 and the nine of
  // "Exit Here" at -22.
  const Case cases[] = {{Numbered, 123, "123", -3, Green},
                        {Numbered, -5, "-5", 1, Green},
                        {Exit, 0, "Exit Here", -22, Blue},
                        {VarietyP, 0, "P", 4, White}};
  // Only the VarietyP row needs this setting; numbers and the Exit are labelled without it.
  g().menu.colourBlind = 1;
  placePlayer(8, 5, Down);
  for (const Case& c : cases) {
    // Each round's mushroom takes over the same cell; the earlier ones cannot disturb the picture
    // because only m is drawn.
    EntMushroom& m = addMushroom(8, 6, c.variety, c.value);
    m.sprites[c.variety - 1] = nullptr;  // the label alone
    SDL_FillRect(g().backBuffer, nullptr, 0);
    m.draw();
    // Converting to the buffer's own format yields a surface of the same size and pixel layout, so
    // raw pixel values can be compared; its contents are cleared straight away.
    SDL_Surface* expected = SDL_ConvertSurface(g().backBuffer, g().backBuffer->format, SDL_SWSURFACE);
    SDL_FillRect(expected, nullptr, 0);
    const Cell& cell = g().cellAt(8, 6);
    drawText(g().font, expected, cell.screenX + c.dx, cell.screenY - 20, c.text, c.colour);
    int differing = 0;
    // Compares the whole 320 by 240 picture, so a stray pixel far from the label counts as well.
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) differing += getPixel(expected, x, y) != getPixel(g().backBuffer, x, y);
    SDL_FreeSurface(expected);
    EXPECT_EQ(differing, 0) << c.text;
  }
}

// SPDX-License-Identifier: MIT
// EntPlayer's move request, slide, path walking and drawing: border turns, refusals that leave
// everything alone, bumps, slide lengths per console and level kind, walk frames, the hurt
// counter, the death check's timing, the sprite-set swap, the hurt tint and the worn hat;
// butterfly strikes, hat points and death.
#include "player/player.h"

#include "core/tick.h"
#include "media/pixels.h"
#include "media/sound.h"
#include "support/field.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {

// Records the bumps it receives.
class Bumpee : public BaseEntity {
 public:
  // Counts the bump and keeps the code and the other piece, so a test can tell a single bump from
  // none or several and see who sent it.
  void interact(int32_t code, BaseEntity* other) override {
    ++bumps;
    lastCode = code;
    lastOther = other;
  }
  int bumps = 0;
  int32_t lastCode = 0;
  BaseEntity* lastOther = nullptr;
};

// Drives player 0 through move() and update() directly on an empty field, without the rest of the
// game tick unless a test calls gameTick() itself.
class PlayerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    clearField();
    g().menu.open = 0;
    // move() refuses every request while levelStarted is 0, so without this line no test here
    // could take a step.
    g().levelStarted = 1;
    placeAt(8, 5);
  }
  EntPlayer& p() { return g().player(0); }
  // Empties the cell at the player's old position first, whatever piece stands there, so the
  // player is not left as occupant of two cells when a test loops over several places.
  void placeAt(int32_t x, int32_t y) {
    g().cellAt(p().x, p().y).occupant = nullptr;
    putPiece(p(), x, y);
  }
  void put(BaseEntity& piece, int32_t x, int32_t y) { putPiece(piece, x, y); }
  // Ticks (33 ms apart) until the slide ends; -1 if it has not after 100.
  int ticksToArrive() {
    // Counts from 1, so the result is the number of updates the slide took. At least one update
    // runs even when the player stands still, and with a path set that update would already take
    // the next point.
    for (int t = 1; t <= 100; ++t) {
      advanceFakeClock(33);
      p().update();
      if (!p().moving) return t;
    }
    return -1;
  }
};

TEST_F(PlayerTest, StepTakesTheNewCellAtOnceAndSlidesFromTheOldOne) {
  p().move(Right);
  EXPECT_EQ(p().position(), GridPos(9, 5));
  EXPECT_EQ(p().moving, 1);
  EXPECT_EQ(p().facing, Right);
  EXPECT_EQ(g().cellAt(9, 5).occupant, &p());
  EXPECT_EQ(g().cellAt(8, 5).occupant, nullptr);
  // The grid position jumps to the new cell while the slide position stays on the old one;
  // update() then closes the gap between the two.
  EXPECT_EQ(p().slideX, g().cellAt(8, 5).screenX);
  EXPECT_EQ(p().slideY, g().cellAt(8, 5).screenY);
}

TEST_F(PlayerTest, BorderTurnsThePlayerWithoutMovingIt) {
  struct Case {
    int32_t x, y, direction;
  };
  const Case cases[] = {{0, 5, Left}, {16, 5, Right}, {8, 0, Up}, {8, 10, Down}};
  for (const Case& c : cases) {
    placeAt(c.x, c.y);
    // Starts from a facing other than the requested one, so the check on facing can pass only if
    // move() turned the player.
    p().facing = c.direction == Up ? Down : Up;
    p().move(c.direction);
    EXPECT_EQ(p().facing, c.direction);
    EXPECT_EQ(p().position(), GridPos(c.x, c.y));
    EXPECT_EQ(p().moving, 0);
  }
}

TEST_F(PlayerTest, StepsReachEveryEdgeOfTheField) {
  struct Case {
    int32_t x, y, direction;
    GridPos to;
  };
  const Case cases[] = {
      {1, 5, Left, {0, 5}}, {15, 5, Right, {16, 5}}, {8, 1, Up, {8, 0}}, {8, 9, Down, {8, 10}}};
  for (const Case& c : cases) {
    placeAt(c.x, c.y);
    p().move(c.direction);
    EXPECT_EQ(p().position(), c.to) << c.x << "," << c.y << " direction " << c.direction;
    // Ends the slide by hand, because a player that is still moving would refuse the next case's
    // request.
    p().moving = 0;
  }
}

TEST_F(PlayerTest, RefusedRequestsLeaveEvenFacingAlone) {
  struct Case {
    const char* why;
    uint8_t moving, dead, active, levelStarted;
  };
  const Case cases[] = {
      {"sliding", 1, 0, 1, 1}, {"dead", 0, 1, 1, 1}, {"inactive", 0, 0, 0, 1}, {"before play", 0, 0, 1, 0}};
  // Every case sets all four flags, so nothing carries over from the one before. The cell to the
  // left is free, so the flag under test is all that stands against the step.
  for (const Case& c : cases) {
    p().moving = c.moving;
    p().dead = c.dead;
    p().active = c.active;
    g().levelStarted = c.levelStarted;
    p().facing = Up;
    p().move(Left);
    EXPECT_EQ(p().facing, Up) << c.why;
    EXPECT_EQ(p().position(), GridPos(8, 5)) << c.why;
    EXPECT_EQ(g().cellAt(8, 5).occupant, &p()) << c.why;
  }
}

TEST_F(PlayerTest, APlayerWhoseCellHoldsAnotherPieceNeitherStepsNorBumps) {
  // A map without a player leaves player 0 where it was, its cell given to another piece (or to
  // nothing), or nowhere on the field at all.
  struct Case {
    const char* what;
    GridPos at;
    bool cellHoldsAPiece;
  };
  const Case cases[] = {{"cell holds a mushroom", {8, 5}, true},
                        {"cell empty", {8, 5}, false},
                        {"off the field", {-1, -1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both pieces live for one round only. The neighbour's cell is cleared at the end of the
    // round, and cell (8, 5) is assigned anew at the start of the next, with the case that uses
    // the sitter placed first.
    Bumpee sitter, neighbour;
    sitter.active = neighbour.active = 1;
    g().cellAt(8, 5).occupant = c.cellHoldsAPiece ? &sitter : nullptr;
    // Uses setPosition() and not placeAt(), which would make the player the occupant of its cell
    // and so undo the state being tested.
    p().setPosition(c.at.x, c.at.y);
    put(neighbour, 8, 4);
    p().move(Up);  // into the neighbour: no bump
    p().move(Right);  // into an empty cell: no step
    EXPECT_EQ(neighbour.bumps, 0);
    EXPECT_EQ(p().position(), c.at);
    EXPECT_EQ(p().moving, 0);
    EXPECT_EQ(g().cellAt(8, 5).occupant, c.cellHoldsAPiece ? &sitter : nullptr);
    EXPECT_EQ(g().cellAt(9, 5).occupant, nullptr);
    g().cellAt(8, 4).occupant = nullptr;
  }
}

TEST_F(PlayerTest, ActiveOccupantIsBumpedInactiveOneOverwritten) {
  Bumpee other;
  other.active = 1;
  put(other, 8, 4);
  p().move(Up);
  EXPECT_EQ(other.bumps, 1);
  // The player bumps with code 1 and passes itself as the other piece. The strike tests below call
  // the player's own interact() with that same code.
  EXPECT_EQ(other.lastCode, 1);
  EXPECT_EQ(other.lastOther, &p());
  EXPECT_EQ(p().position(), GridPos(8, 5));
  EXPECT_EQ(p().moving, 0);
  // A bump still turns the player, unlike a refused request, which leaves facing alone. It starts
  // no slide either, so the next move() is accepted at once.
  EXPECT_EQ(p().facing, Up);

  // An inactive piece does not hold up a step: the player takes over its cell without a bump. The
  // path search differs, since it treats a cell with an inactive piece as blocked.
  other.active = 0;
  p().move(Up);
  EXPECT_EQ(other.bumps, 1);
  EXPECT_EQ(p().position(), GridPos(8, 4));
  EXPECT_EQ(g().cellAt(8, 4).occupant, &p());
}

TEST_F(PlayerTest, WalkingIntoAHatPutsItOnAndStaysPut) {
  EntHat& hat = g().hats[0];
  hat.setUpHat(3);
  put(hat, 7, 5);
  p().score = 100;
  p().move(Left);
  EXPECT_EQ(p().hatKind, 3);
  // Hat kind 3 is worth 1000 points, so 100 becomes 1100. The pickup is a bump: it empties the
  // hat's cell, but entering that cell takes a second request.
  EXPECT_EQ(p().score, 1100);
  EXPECT_EQ(p().position(), GridPos(8, 5));
  EXPECT_EQ(g().cellAt(7, 5).occupant, nullptr);
}

TEST_F(PlayerTest, SlideLengthDependsOnConsoleAndLevelKind) {
  struct Case {
    uint8_t wiz;
    int32_t bonusKind;
    int ticks;
  };
  // Cells lie 18 pixels apart. The slide covers 2 pixels an update, hence 9 ticks, except with
  // wizSystem set and bonusKind 0 or 3, where it covers 1 pixel and needs 18.
  const Case cases[] = {{0, 0, 9}, {1, 0, 18}, {1, 1, 9}, {1, 2, 9}, {1, 3, 18}, {0, 2, 9}};
  for (const Case& c : cases) {
    placeAt(8, 5);
    g().menu.wizSystem = c.wiz;
    g().bonusKind = c.bonusKind;
    p().move(Down);
    ASSERT_EQ(p().moving, 1);
    EXPECT_EQ(ticksToArrive(), c.ticks) << "wiz " << int(c.wiz) << " bonusKind " << c.bonusKind;
    EXPECT_EQ(p().slideY, g().cellAt(8, 6).screenY);
  }
}

TEST_F(PlayerTest, SlideEndsOnTheCellWhenTheStepGrowsMidway) {
  g().menu.wizSystem = 1;
  p().move(Right);
  p().update();  // one pixel: 17 left, odd
  g().menu.wizSystem = 0;
  // With 17 pixels left, eight updates of 2 pixels cover 16 and the ninth has a single pixel to
  // go. That last step must stop on the cell: overshooting by one pixel would miss the exact
  // position the slide ends on.
  int ticks = ticksToArrive();
  EXPECT_EQ(ticks, 9);
  EXPECT_EQ(p().slideX, g().cellAt(9, 5).screenX);
  EXPECT_EQ(p().moving, 0);
}

TEST_F(PlayerTest, WalkAlternatesFramesOneAndTwo) {
  // A frame lasts more than 120 ms, so at 33 ms a tick it changes every fourth tick (132 ms),
  // which gives about four changes in one slide.
  g().menu.wizSystem = 1;  // 18 ticks of 33 ms: room for several frame changes
  p().move(Right);
  int lastFrame = p().walkFrame;
  int changes = 0;
  while (p().moving) {
    advanceFakeClock(33);
    p().update();
    // Leaves before comparing frames in the arrival tick, so that the check after the loop can
    // show that this tick kept the last frame seen.
    if (!p().moving) break;
    if (p().walkFrame != lastFrame) {
      ++changes;
      EXPECT_EQ(p().walkFrame, lastFrame == 1 ? 2 : 1);
      lastFrame = p().walkFrame;
    }
  }
  EXPECT_GE(changes, 3);
  EXPECT_EQ(p().walkFrame, lastFrame) << "the frame must not change in the arrival tick";
}

TEST_F(PlayerTest, HurtTintLastsTwoArrivals) {
  p().hurt = 1;
  // The counter goes from 1 to 2 at the first arrival and back to 0 at the second. The third step
  // shows that an arrival with the counter at 0 does not start it again.
  const int expected[] = {2, 0, 0};
  for (int step = 0; step < 3; ++step) {
    p().move(Right);
    ticksToArrive();
    EXPECT_EQ(p().hurt, expected[step]) << "after arrival " << step + 1;
  }
}

TEST_F(PlayerTest, DeathCheckWaitsOutTheArrivalTick) {
  p().move(Right);
  // Eight updates of 2 pixels cover 16 of the 18, so life runs out while the player is still
  // sliding. The ninth update only completes the slide, and the tenth finds life at 0 and ends the
  // run.
  for (int t = 0; t < 8; ++t) p().update();
  p().life = 0;
  p().update();  // arrives
  EXPECT_EQ(p().moving, 0);
  EXPECT_EQ(p().dead, 0);
  p().update();
  EXPECT_EQ(p().dead, 1);
  EXPECT_EQ(g().menu.open, 1);
  // The menu is already open at this point; the high scores are looked at only once the run's end
  // screen has been passed.
  EXPECT_TRUE(passRunEndScreen());
  EXPECT_EQ(g().highScores.shown, 1);
}

TEST_F(PlayerTest, PathWalksVerticalFirstAndEndsAfterItsLastPoint) {
  // The point lies diagonally from (8, 5), one column and one row away. A point gets one request,
  // so the player goes up to (8, 4) and the path ends there without reaching (9, 4).
  p().setPath({GridPos(9, 4)});
  p().update();
  EXPECT_EQ(p().facing, Up);
  EXPECT_EQ(p().position(), GridPos(8, 4));
  EXPECT_TRUE(p().path.empty());

  ticksToArrive();
  // A finished path leaves pathIndex past its last point, here at 1. setPath() must bring it back
  // to 0, or the walk would skip the first point of the new path.
  p().setPath({GridPos(9, 4), GridPos(10, 4), GridPos(10, 5)});
  p().setPath({GridPos(7, 4)});  // a new path restarts at its first point
  EXPECT_EQ(p().pathIndex, 0);
  p().update();
  EXPECT_EQ(p().facing, Left);
  EXPECT_EQ(p().position(), GridPos(7, 4));
}

// A path step right or down moves the player into a cell the sweep reaches later in the same
// tick, so its first tick covers two slide steps; up or left only one.
TEST_F(PlayerTest, PathStepRightOrDownGetsTwoSlideStepsInItsFirstTick) {
  struct Case {
    GridPos target;
    int32_t dx, dy;
  };
  // The update that starts a path step also slides it by 2 pixels. Going right or down, the sweep
  // meets the player again in its new cell and adds 2 more, hence 4 against -2 for left and up.
  const Case cases[] = {{GridPos(9, 5), 4, 0}, {GridPos(8, 6), 0, 4}, {GridPos(7, 5), -2, 0}, {GridPos(8, 4), 0, -2}};
  for (const Case& c : cases) {
    placeAt(8, 5);
    p().moving = 0;
    p().setPath({c.target});
    gameTick();
    EXPECT_EQ(p().slideX - g().cellAt(8, 5).screenX, c.dx) << c.target.x << "," << c.target.y;
    EXPECT_EQ(p().slideY - g().cellAt(8, 5).screenY, c.dy) << c.target.x << "," << c.target.y;
    ticksToArrive();
  }
}

TEST_F(PlayerTest, PurplePowerSwapsTheSpriteSetOnTheNextFrame) {
  SDL_Surface* normalUp = g().images.find("sprites/pu.fif");
  SDL_Surface* purpleUp = g().images.find("sprites/purple/pu.fif");
  ASSERT_NE(normalUp, nullptr);
  ASSERT_NE(purpleUp, nullptr);
  // The set is chosen in draw(), not when the power changes, so sprites holds the old set until
  // the next frame. The first sprite stands for the whole set here, compared by address with the
  // loaded image.
  p().draw();
  EXPECT_EQ(p().sprites[0], normalUp);
  p().purple = 1;
  p().draw();
  EXPECT_EQ(p().sprites[0], purpleUp);
  EXPECT_EQ(p().normalSetLoaded, 0);
  p().purple = 0;
  p().draw();
  EXPECT_EQ(p().sprites[0], normalUp);
}

// A 16 x 24 body of the lighter skin tone, drawn standing: only its 14 x 22 top-left part turns yellow.
TEST_F(PlayerTest, HurtTintRecoloursSkinOnlyInsideTheBody) {
  SDL_PixelFormat* f = g().backBuffer->format;
  SDL_Surface* body = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 24, 16, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  SDL_FillRect(body, nullptr, SDL_MapRGB(f, 255, 178, 156));
  // The corner gets the darker skin tone, which has its own replacement: (255, 154, 123) becomes
  // (191, 191, 90), while the lighter (255, 178, 156) becomes pure yellow.
  SDL_Rect darker = makeRect(0, 0, 4, 4);
  SDL_FillRect(body, &darker, SDL_MapRGB(f, 255, 154, 123));
  SDL_Surface* saved = p().sprites[Down * 3];
  // Marks the normal set as loaded, which matches purple being 0. Otherwise draw() would load the
  // set again and replace the test's body image.
  p().normalSetLoaded = 1;
  p().facing = Down;
  p().sprites[Down * 3] = body;
  p().hurt = 1;
  p().draw();
  // Puts the real sprite back before the body is freed, so the player keeps no pointer to a freed
  // surface.
  p().sprites[Down * 3] = saved;
  SDL_FreeSurface(body);

  // The body is drawn one pixel right of the cell's corner and 8 pixels above it. The tint covers
  // columns 0 to 13 and rows 0 to 21 of it, so column 14 and row 22 are the first to keep their
  // colour.
  int left = g().cellAt(8, 5).screenX + 1, top = g().cellAt(8, 5).screenY - 8;
  EXPECT_EQ(getPixel(g().backBuffer, left + 6, top + 10), SDL_MapRGB(f, 255, 255, 0));
  EXPECT_EQ(getPixel(g().backBuffer, left + 1, top + 1), SDL_MapRGB(f, 191, 191, 90));
  EXPECT_EQ(getPixel(g().backBuffer, left + 14, top + 10), SDL_MapRGB(f, 255, 178, 156));
  EXPECT_EQ(getPixel(g().backBuffer, left + 6, top + 22), SDL_MapRGB(f, 255, 178, 156));
}

TEST_F(PlayerTest, InactivePlayerDrawsNothing) {
  SDL_FillRect(g().backBuffer, nullptr, 0);
  p().active = 0;
  p().draw();
  int left = g().cellAt(8, 5).screenX, top = g().cellAt(8, 5).screenY - 8;
  int lit = 0;
  // The 18 by 26 area holds a whole 16 by 24 body at its usual offset, so a single drawn pixel
  // would be counted.
  for (int y = top; y < top + 26; ++y)
    for (int x = left; x < left + 18; ++x) lit += getPixel(g().backBuffer, x, y) != 0;
  EXPECT_EQ(lit, 0);
}

}  // namespace

namespace {

// Strikes, hats and death: the effect a step starts is the first record of a fresh pool.
class PlayerLifeTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    striker_.setUpButterfly("");
    // A known last sound, so a test can tell that an action asked for no sound at all.
    playSound("marker");
  }
  const Effect& firstEffect() { return g().effects.slots[0]; }
  GridPos cellCorner() { return GridPos(g().cellAt(p().x, p().y).screenX, g().cellAt(p().x, p().y).screenY); }
  // Wears the hat of kind k by walking into it from the right.
  void pickUp(int32_t k) {
    // The same pool entry serves for every pickup. That works because putting a hat on empties its
    // cell and leaves the player where it was, so the cell to the right is free for the next one.
    EntHat& hat = g().hats[0];
    hat.setUpHat(k);
    put(hat, p().x + 1, p().y);
    p().move(Right);
  }

  EntButterfly striker_;
};

TEST_F(PlayerLifeTest, StrikeTakesThePurplePowerThenTheHatThenLife) {
  struct Case {
    const char* what;
    uint8_t purple;
    int32_t hatKind, life, score;
    uint8_t purpleAfter;
    int32_t hatAfter, lifeAfter, scoreAfter, hurtAfter;
    const char* sound;
    const char* firstFrame;
    int dx, dy;
  };
  // An unprotected strike takes a third of life and a sixth of the score, in whole numbers: 100 -
  // 33 = 67 and 600 - 100 = 500. With life 2 the third is 0, so life stays, and -7 / 6 is -1,
  // which lifts the score to -6. Losing hat 1 gives back its cost: -1500 + 2500 = 1000.
  const Case cases[] = {
      {"unprotected", 0, 0, 100, 600, 0, 0, 67, 500, 1, "sounds/hit.wav", "sprites/effects/bh1.fif", 1, -16},
      {"low life, negative score", 0, 0, 2, -7, 0, 0, 2, -6, 1, "sounds/hit.wav", "sprites/effects/bh1.fif", 1, -16},
      {"hat 1 worn", 0, 1, 40, -1500, 0, 0, 40, 1000, 0, "sounds/bde.wav", "sprites/effects/smoke1.fif", -1, -1},
      {"purple and hat 5", 1, 5, 40, 300, 0, 5, 40, 300, 0, "sounds/bde.wav", "sprites/effects/smoke1.fif", -1, -1},
  };
  for (const Case& c : cases) {
    // Frees every slot so that the strike's effect lands in slot 0, where firstEffect() looks for
    // it.
    for (Effect& e : g().effects.slots) e = Effect();
    p().purple = c.purple;
    p().hatKind = c.hatKind;
    p().life = c.life;
    p().score = c.score;
    p().hurt = 0;
    p().interact(1, &striker_);
    EXPECT_EQ(p().purple, c.purpleAfter) << c.what;
    EXPECT_EQ(p().hatKind, c.hatAfter) << c.what;
    EXPECT_EQ(p().life, c.lifeAfter) << c.what;
    EXPECT_EQ(p().score, c.scoreAfter) << c.what;
    EXPECT_EQ(p().hurt, c.hurtAfter) << c.what;
    EXPECT_STREQ(lastSoundRequested(), c.sound) << c.what;
    EXPECT_EQ(firstEffect().active, 1) << c.what;
    EXPECT_EQ(firstEffect().frames[0], g().images.find(c.firstFrame)) << c.what;
    EXPECT_EQ(firstEffect().position, GridPos(cellCorner().x + c.dx, cellCorner().y + c.dy)) << c.what;
  }
}

TEST_F(PlayerLifeTest, OnlyAButterflyStrikes) {
  Bumpee other;
  other.kind = KindMushroom;
  p().interact(1, &other);
  EXPECT_EQ(p().life, 100);
  EXPECT_EQ(p().hurt, 0);
  EXPECT_STREQ(lastSoundRequested(), "marker");
}

TEST_F(PlayerLifeTest, ANewHatKeepsTheOldOnesPointsAndAStrikeTakesBackOnlyItsOwn) {
  p().score = 1000;
  pickUp(5);
  EXPECT_EQ(p().score, 5000);
  EXPECT_STREQ(lastSoundRequested(), "sounds/gravepickup.wav");
  // The hat timer depends on this: a picked-up hat that stays active keeps its entry taken, so no
  // second timed hat appears in the level.
  EXPECT_EQ(g().hats[0].active, 1) << "the hat piece is left as it was";
  pickUp(2);
  EXPECT_EQ(p().hatKind, 2);
  EXPECT_EQ(p().score, 11500);
  EXPECT_EQ(p().hatFrames[0], g().images.find("sprites/hats/dv1.fif"));
  p().interact(1, &striker_);
  EXPECT_EQ(p().hatKind, 0);
  // The score went 1000, 5000, 11500. The strike takes back the 6500 of hat 2, while the 4000 from
  // the replaced hat 5 stay with the player.
  EXPECT_EQ(p().score, 5000);
}

TEST_F(PlayerLifeTest, DeathLeavesAQuarterOfTheScoreInItsCell) {
  // The quarter is cut towards zero, so -1001 leaves -250 and 3 leaves a mushroom worth 0; one is
  // left even when it is worth nothing.
  const int32_t scores[][2] = {{1000, 250}, {-1001, -250}, {3, 0}};
  int column = 3;
  for (const auto& s : scores) {
    placeAt(column++, 6);
    p().dead = 0;
    // Life below zero ends the run just as zero does. The player is standing, so the first update
    // already finds it.
    p().life = -3;
    p().score = s[0];
    g().menu.open = 0;
    g().menu.cursor = 0;
    g().menu.settingsShown = 1;  // left through the corner button
    g().highScores.shown = 0;
    for (Effect& e : g().effects.slots) e = Effect();
    const GridPos corner = cellCorner();
    const int countBefore = g().mushroomCount;
    p().update();
    ASSERT_EQ(g().mushroomCount, countBefore + 1) << s[0];
    // New mushrooms are added at the end of the pool, so the one left by the death sits at the old
    // count.
    const EntMushroom& left = g().mushrooms[countBefore];
    EXPECT_EQ(g().cellAt(p().x, p().y).occupant, &left) << s[0];
    EXPECT_EQ(left.variety, Numbered);
    EXPECT_EQ(left.value, s[1]) << s[0];
    EXPECT_EQ(p().dead, 1);
    EXPECT_STREQ(lastSoundRequested(), "sounds/death.wav");
    EXPECT_EQ(firstEffect().frames[8], g().images.find("sprites/effects/db9.fif"));
    EXPECT_EQ(firstEffect().position, GridPos(corner.x - 17, corner.y - 20));
    EXPECT_EQ(g().menu.cursor, 2);
    EXPECT_EQ(g().menu.open, 1);
    EXPECT_EQ(g().menu.settingsShown, 0) << "the scores come up on the main page";
    EXPECT_TRUE(passRunEndScreen());
    EXPECT_EQ(g().highScores.shown, 1);
    p().update();
    EXPECT_EQ(g().mushroomCount, countBefore + 1) << "a dead player dies once";
    g().cellAt(p().x, p().y).occupant = &p();
  }
}

// Each facing shows its own hat frame, moved by the kind's offset from the body's corner; the
// hat of kind 6 has no frame for facing down.
TEST_F(PlayerTest, HatFrameAndPlaceFollowTheFacing) {
  struct Case {
    int32_t hatKind, facing;
    int frame;  // -1: nothing drawn
    int dx, dy;
  };
  // The hat frames are ordered left, right, down, up, which is not the order of the facings in
  // sprites. The offsets count from the body's corner, and each kind has its own.
  const Case cases[] = {{6, Up, 3, 5, 0},    {6, Left, 0, 7, 0},  {6, Right, 1, 4, 0},
                        {6, Down, -1, 0, 0}, {1, Down, 2, 1, -4}, {5, Right, 1, -3, -3}};
  SDL_PixelFormat* f = g().backBuffer->format;
  SDL_Surface* marks[4];
  for (int i = 0; i < 4; ++i) {
    marks[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 16, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    // Each mark has its own shade of red, so the pixel check tells which frame was drawn, and none
    // is black, so a drawn pixel always counts as lit.
    SDL_FillRect(marks[i], nullptr, SDL_MapRGB(f, 60 * (i + 1), 0, 200));
  }
  const Cell& cell = g().cellAt(8, 5);
  for (const Case& c : cases) {
    EntHat& hat = g().hats[0];
    hat.setUpHat(c.hatKind);
    put(hat, 9, 5);
    p().move(Right);
    ASSERT_EQ(p().hatKind, c.hatKind);
    // The body is left out so only the hat can light a pixel.
    p().normalSetLoaded = 1;
    for (SDL_Surface*& s : p().sprites) s = nullptr;
    // Replaces only the frames the hat really has, so the empty one of kind 6 stays null and
    // drawing has to cope with it.
    for (int i = 0; i < 4; ++i)
      if (p().hatFrames[i]) p().hatFrames[i] = marks[i];
    p().facing = c.facing;
    SDL_FillRect(g().backBuffer, nullptr, 0);
    p().draw();
    int lit = 0;
    for (int y = cell.screenY - 20; y < cell.screenY + 10; ++y)
      for (int x = cell.screenX - 6; x < cell.screenX + 18; ++x) lit += getPixel(g().backBuffer, x, y) != 0;
    if (c.frame < 0) {
      EXPECT_EQ(lit, 0) << "kind " << c.hatKind << " facing " << c.facing;
      continue;
    }
    const int hx = cell.screenX + 1 + c.dx, hy = cell.screenY - 8 + c.dy;
    EXPECT_EQ(getPixel(g().backBuffer, hx, hy), getPixel(marks[c.frame], 0, 0))
        << "kind " << c.hatKind << " facing " << c.facing;
    // A mark is 2 by 2 pixels, so exactly 4 lit pixels mean that one frame was drawn, once and in
    // full.
    EXPECT_EQ(lit, 4) << "kind " << c.hatKind << " facing " << c.facing;
  }
  for (SDL_Surface* s : marks) SDL_FreeSurface(s);
}

}  // namespace

namespace {

// Each idle tick requests the next point, whatever became of the request before: a step, a bump
// or a refusal all move the walk on by one point.
TEST_F(PlayerTest, PathIsWalkedPointAfterPointWhateverEachRequestDid) {
  placeAt(8, 1);
  Bumpee wall;
  wall.active = 1;
  put(wall, 9, 0);
  // From (8, 1) the points ask for a step up, a bump into the wall, a step left that is refused
  // and a step down. The last works because the player is still at (8, 0), right above (8, 1).
  p().setPath({GridPos(8, 0), GridPos(9, 0), GridPos(7, 0), GridPos(8, 1)});
  const struct {
    const char* what;
    uint8_t levelStarted;
    GridPos at;
    int32_t facing;
    int bumps;
  } steps[] = {{"step up", 1, GridPos(8, 0), Up, 0},
               {"bump right", 1, GridPos(8, 0), Right, 1},
               {"refused left", 0, GridPos(8, 0), Right, 1},
               {"step down", 1, GridPos(8, 1), Down, 1}};
  int32_t index = 0;
  for (const auto& s : steps) {
    g().levelStarted = s.levelStarted;
    p().update();
    EXPECT_EQ(p().position(), s.at) << s.what;
    EXPECT_EQ(p().facing, s.facing) << s.what;
    EXPECT_EQ(wall.bumps, s.bumps) << s.what;
    // The index goes up by one in each round and still stands at 4 after the last point, although
    // the path itself has been emptied by then.
    EXPECT_EQ(p().pathIndex, ++index) << s.what;
    // Finishes a slide before the next request, as a sliding player takes no new point. A standing
    // player must not get the extra updates, since the first of them would use up the next point.
    if (p().moving) ticksToArrive();
  }
  EXPECT_TRUE(p().path.empty());
}

// A sliding player is drawn at its slide position with its walk frame; a standing one at its cell
// with frame 0, whatever frame the last walk ended on.
TEST_F(PlayerTest, DrawnAtTheSlideWhileMovingAndStandingWithFrameZero) {
  SDL_PixelFormat* f = g().backBuffer->format;
  SDL_Surface* standing = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 16, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  SDL_Surface* walking = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 16, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  SDL_FillRect(standing, nullptr, SDL_MapRGB(f, 200, 0, 0));
  SDL_FillRect(walking, nullptr, SDL_MapRGB(f, 0, 0, 200));
  p().normalSetLoaded = 1;
  for (SDL_Surface*& s : p().sprites) s = nullptr;
  p().sprites[Right * 3] = standing;
  p().sprites[Right * 3 + 2] = walking;
  p().move(Right);
  // The frame stays at 2 for both cases, so the standing case shows that draw() ignores it and
  // uses frame 0.
  p().walkFrame = 2;
  // Six pixels into the slide lies between the two cells, so drawing at either cell would miss the
  // pixels checked for the moving case.
  p().slideX = g().cellAt(8, 5).screenX + 6;

  const struct {
    uint8_t moving;
    int x, y;
    SDL_Surface* image;
  } cases[] = {{1, g().cellAt(8, 5).screenX + 6, g().cellAt(8, 5).screenY, walking},
               {0, g().cellAt(9, 5).screenX, g().cellAt(9, 5).screenY, standing}};
  for (const auto& c : cases) {
    p().moving = c.moving;
    SDL_FillRect(g().backBuffer, nullptr, 0);
    p().draw();
    EXPECT_EQ(getPixel(g().backBuffer, c.x + 1, c.y - 8), getPixel(c.image, 0, 0)) << "moving " << int(c.moving);
    EXPECT_EQ(getPixel(g().backBuffer, c.x + 2, c.y - 7), getPixel(c.image, 0, 0)) << "moving " << int(c.moving);
    // The column left of the image must stay black, which pins the one-pixel offset to the right.
    EXPECT_EQ(getPixel(g().backBuffer, c.x, c.y - 8), 0u) << "moving " << int(c.moving);
  }
  SDL_FreeSurface(standing);
  SDL_FreeSurface(walking);
}

TEST_F(PlayerTest, WalkFrameChangesOnlyAfterMoreThan120Ms) {
  g().menu.wizSystem = 1;  // one pixel a tick: the slide outlasts the frame changes looked at
  setFakeClock(10000);
  p().move(Right);
  // Frame and time are set after move(), so the starting point does not depend on what starting
  // the step did to them.
  p().walkFrame = 1;
  p().lastWalkFrameTime = 10000;
  setFakeClock(10120);
  p().update();
  EXPECT_EQ(p().walkFrame, 1);
  setFakeClock(10121);
  p().update();
  EXPECT_EQ(p().walkFrame, 2);
  // The change stores the current time, 10121, and not the moment the 120 ms were over, so the
  // next frame is counted from this tick.
  EXPECT_EQ(p().lastWalkFrameTime, 10121);
}

TEST_F(PlayerTest, SetUpTakesThePurplePowerAndTheHatAway) {
  p().purple = 1;
  p().hatKind = 4;
  p().dead = 1;
  p().life = -20;
  p().setUpPlayer("Spaceman");
  EXPECT_EQ(p().purple, 0);
  EXPECT_EQ(p().hatKind, 0);
  EXPECT_EQ(p().dead, 0);
  EXPECT_EQ(p().life, 100);
}

TEST_F(PlayerLifeTest, HatPointsStopAtTheScoresLimits) {
  // Hat kind 2 is worth 6500, kind 1 costs 2500.
  p().score = INT32_MAX - 100;
  pickUp(2);
  EXPECT_EQ(p().score, INT32_MAX);
  p().interact(1, &striker_);
  // The strike takes the full 6500 although the pickup could add only 100 before the limit, so the
  // score ends 6400 below where it began.
  EXPECT_EQ(p().score, INT32_MAX - 6500);
  p().score = INT32_MIN + 100;
  pickUp(1);
  EXPECT_EQ(p().score, INT32_MIN);
  // Replaces hat 1 without giving back its cost, so the strike below has only the 6500 of hat 2 to
  // take.
  pickUp(2);
  p().score = INT32_MIN + 100;  // knocking off a hat worth 6500 now takes the score to its limit
  p().interact(1, &striker_);
  EXPECT_EQ(p().score, INT32_MIN);
}

TEST_F(PlayerLifeTest, EachHatKindGivesItsPointsAndAStrikeTakesThemBack) {
  const int32_t points[] = {-2500, 6500, 1000, 2000, 4000, 500};
  for (int32_t kind = 1; kind <= 6; ++kind) {
    p().score = 0;
    pickUp(kind);
    EXPECT_EQ(p().hatKind, kind);
    EXPECT_EQ(p().score, points[kind - 1]) << "hat " << kind;
    // Striking after each pickup takes the hat off and brings the score back to 0. For hat 1 that
    // means adding the 2500 it cost.
    p().interact(1, &striker_);
    EXPECT_EQ(p().hatKind, 0) << "hat " << kind;
    EXPECT_EQ(p().score, 0) << "hat " << kind;
  }
}

}  // namespace

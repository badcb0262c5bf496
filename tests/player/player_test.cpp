// EntPlayer's move request, slide, path walking and drawing: border turns, refusals that leave
// everything alone, bumps, slide lengths per console and level kind, walk frames, the hurt
// counter, the death check's timing, the sprite-set swap and the hurt tint.
#include "player/player.h"

#include "core/tick.h"
#include "media/pixels.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {

// Records the bumps it receives.
class Bumpee : public BaseEntity {
 public:
  void interact(int32_t code, BaseEntity* other) override {
    ++bumps;
    lastCode = code;
    lastOther = other;
  }
  int bumps = 0;
  int32_t lastCode = 0;
  BaseEntity* lastOther = nullptr;
};

class PlayerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int x = 0; x < kGridColumns; ++x)
      for (int y = 0; y < kGridRows; ++y) g().cellAt(x, y).occupant = nullptr;
    g().menu.open = 0;
    g().levelStarted = 1;
    placeAt(8, 5);
  }
  EntPlayer& p() { return g().player(0); }
  void placeAt(int32_t x, int32_t y) {
    g().cellAt(p().x, p().y).occupant = nullptr;
    p().setPosition(x, y);
    g().cellAt(x, y).occupant = &p();
  }
  void put(BaseEntity& piece, int32_t x, int32_t y) {
    piece.setPosition(x, y);
    g().cellAt(x, y).occupant = &piece;
  }
  // Ticks (33 ms apart) until the slide ends; -1 if it has not after 100.
  int ticksToArrive() {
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
    p().facing = c.direction == Up ? Down : Up;
    p().move(c.direction);
    EXPECT_EQ(p().facing, c.direction);
    EXPECT_EQ(p().position(), GridPos(c.x, c.y));
    EXPECT_EQ(p().moving, 0);
  }
}

TEST_F(PlayerTest, RefusedRequestsLeaveEvenFacingAlone) {
  struct Case {
    const char* why;
    uint8_t moving, dead, active, levelStarted;
  };
  const Case cases[] = {
      {"sliding", 1, 0, 1, 1}, {"dead", 0, 1, 1, 1}, {"inactive", 0, 0, 0, 1}, {"before play", 0, 0, 1, 0}};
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

TEST_F(PlayerTest, ActiveOccupantIsBumpedInactiveOneOverwritten) {
  Bumpee other;
  other.active = 1;
  put(other, 8, 4);
  p().move(Up);
  EXPECT_EQ(other.bumps, 1);
  EXPECT_EQ(other.lastCode, 1);
  EXPECT_EQ(other.lastOther, &p());
  EXPECT_EQ(p().position(), GridPos(8, 5));
  EXPECT_EQ(p().moving, 0);
  EXPECT_EQ(p().facing, Up);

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
  int ticks = ticksToArrive();
  EXPECT_EQ(ticks, 9);
  EXPECT_EQ(p().slideX, g().cellAt(9, 5).screenX);
  EXPECT_EQ(p().moving, 0);
}

TEST_F(PlayerTest, WalkAlternatesFramesOneAndTwo) {
  g().menu.wizSystem = 1;  // 18 ticks of 33 ms: room for several frame changes
  p().move(Right);
  int lastFrame = p().walkFrame;
  int changes = 0;
  while (p().moving) {
    advanceFakeClock(33);
    p().update();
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
  const int expected[] = {2, 0, 0};
  for (int step = 0; step < 3; ++step) {
    p().move(Right);
    ticksToArrive();
    EXPECT_EQ(p().hurt, expected[step]) << "after arrival " << step + 1;
  }
}

TEST_F(PlayerTest, DeathCheckWaitsOutTheArrivalTick) {
  p().move(Right);
  for (int t = 0; t < 8; ++t) p().update();
  p().life = 0;
  p().update();  // arrives
  EXPECT_EQ(p().moving, 0);
  EXPECT_EQ(p().dead, 0);
  p().update();
  EXPECT_EQ(p().dead, 1);
  EXPECT_EQ(g().menu.open, 1);
  EXPECT_EQ(g().highScores.shown, 1);
}

TEST_F(PlayerTest, PathWalksVerticalFirstAndEndsAfterItsLastPoint) {
  p().setPath({GridPos(9, 4)});
  p().update();
  EXPECT_EQ(p().facing, Up);
  EXPECT_EQ(p().position(), GridPos(8, 4));
  EXPECT_TRUE(p().path.empty());

  ticksToArrive();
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
  SDL_Rect darker = makeRect(0, 0, 4, 4);
  SDL_FillRect(body, &darker, SDL_MapRGB(f, 255, 154, 123));
  SDL_Surface* saved = p().sprites[Down * 3];
  p().normalSetLoaded = 1;
  p().facing = Down;
  p().sprites[Down * 3] = body;
  p().hurt = 1;
  p().draw();
  p().sprites[Down * 3] = saved;
  SDL_FreeSurface(body);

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
  for (int y = top; y < top + 26; ++y)
    for (int x = left; x < left + 18; ++x) lit += getPixel(g().backBuffer, x, y) != 0;
  EXPECT_EQ(lit, 0);
}

}  // namespace

// SPDX-License-Identifier: MIT
// The game tick: the grid sweep's order (a piece that moves right or down is met again), the
// well and hat timers of random runs, and the hand-over of a won level.
#include "core/tick.h"

#include "levels/run.h"
#include "support/field.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {

// Steps once in a fixed direction on its first update and counts every update it gets.
class Stepper : public BaseEntity {
 public:
  void update() override {
    ++updates;
    if (stepped) return;
    stepped = true;
    int32_t nx = x + (direction == Right) - (direction == Left);
    int32_t ny = y + (direction == Down) - (direction == Up);
    game().cellAt(x, y).occupant = nullptr;
    game().cellAt(nx, ny).occupant = this;
    setPosition(nx, ny);
  }
  int32_t direction = Right;
  bool stepped = false;
  int updates = 0;
};

class TickTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    clearField();
  }
};

TEST_F(TickTest, SweepMeetsAPieceAgainWhenItMovesRightOrDown) {
  struct Case {
    int32_t direction;
    int expectedUpdates;
  };
  const Case cases[] = {{Right, 2}, {Down, 2}, {Left, 1}, {Up, 1}};
  for (const Case& c : cases) {
    clearField();
    Stepper piece;
    piece.direction = c.direction;
    piece.setPosition(8, 5);
    g().cellAt(8, 5).occupant = &piece;
    gameTick();
    EXPECT_EQ(piece.updates, c.expectedUpdates) << "direction " << c.direction;
    clearField();
  }
}

TEST_F(TickTest, TimersRestartOnlyInRandomRunsOnceTheyRunOut) {
  g().wellTimerLast = 0;
  g().wellTimerInterval = 120000;
  g().hatTimerLast = 0;
  g().hatTimerInterval = 180000;

  setFakeClock(120000);  // not yet more than last + interval
  gameTick();
  EXPECT_EQ(g().wellTimerLast, 0);

  setFakeClock(200000);
  g().levelSource = 1;  // map levels never run the timers
  gameTick();
  EXPECT_EQ(g().wellTimerLast, 0);
  EXPECT_EQ(g().hatTimerLast, 0);

  g().levelSource = 0;
  gameTick();
  EXPECT_EQ(g().wellTimerLast, 200000);
  EXPECT_GE(g().wellTimerInterval, 120000);
  EXPECT_LT(g().wellTimerInterval, 360000);
  EXPECT_EQ(g().hatTimerLast, 200000);
  EXPECT_GE(g().hatTimerInterval, 180000);
  EXPECT_LT(g().hatTimerInterval, 420000);
}

TEST_F(TickTest, WonLevelIsHandedOnAndTheFlagCleared) {
  g().levelComplete = 1;
  gameTick();
  EXPECT_EQ(g().levelComplete, 0);
}

// A won random level is rebuilt around the player; a won map level moves the number on to the
// next map, or, when there is none, ends the pack on the level just won. The number rises at most
// once.
TEST_F(TickTest, WonLevelRaisesTheNumberOnceForEitherSource) {
  firstSetupFlag = false;
  writeFile("maps/trial6.mrl", "");
  const struct {
    int32_t source;
    const char* pack;
    int32_t next;
  } cases[] = {{0, "", 6}, {1, "trial", 6}, {1, "none", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pack);
    clearField();
    g().boxCount = 0;
    g().levelSource = c.source;
    g().packName = c.pack;
    g().levelNumber = 5;
    g().levelComplete = 1;
    gameTick();
    EXPECT_EQ(g().levelNumber, c.next);
    EXPECT_EQ(g().boxCount > 0, c.source == 0);
    gameTick();
    EXPECT_EQ(g().levelNumber, c.next);
  }
}

}  // namespace

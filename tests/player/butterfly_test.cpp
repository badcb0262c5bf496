// SPDX-License-Identifier: MIT
// EntButterfly: route flight with its restart and halt, free flight and its wander timing, the
// chase and whom it picks, border turns, bumps that change nothing, the strike that takes the
// butterfly out of play, the wing flap, the one-pixel slide and where the picture goes.
#include "player/butterfly.h"

#include <cstdlib>
#include <string>

#include "media/pixels.h"
#include "pieces/field_fixture.h"
#include "util/clock.h"

namespace {

class ButterflyTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // Player 0 waits in the far corner, out of every butterfly's reach unless a test moves it.
    placePlayer(16, 0, Down);
  }

  EntButterfly& addButterfly(int32_t x, int32_t y, const char* route) {
    return *g().placeFromPool(g().butterflies, g().butterflyCount, x, y,
                              [route](EntButterfly& b) { b.setUpButterfly(route); });
  }
  void movePlayer(int32_t x, int32_t y) {
    EntPlayer& p = g().player(0);
    if (g().cellAt(p.x, p.y).occupant == &p) g().cellAt(p.x, p.y).occupant = nullptr;
    placePlayer(x, y, Down);
  }
  // One update a little later (wings and slide steps are due again each time).
  void tick(EntButterfly& b) {
    advanceFakeClock(51);
    b.update();
  }
  // Updates until the slide into the current cell has ended; the number of updates, -1 if never.
  int finishSlide(EntButterfly& b) {
    for (int n = 1; n <= 100; ++n) {
      if (!b.moving) return n - 1;
      tick(b);
    }
    return -1;
  }
};

TEST_F(ButterflyTest, RouteRepeatsAndTheTickAtItsEndDoesNotMove) {
  EntButterfly& b = addButterfly(5, 5, "uurr");
  const GridPos expected[] = {{5, 4}, {5, 3}, {6, 3}, {7, 3}, {7, 3}, {7, 2}, {7, 1}, {8, 1}};
  for (const GridPos& cell : expected) {
    tick(b);
    EXPECT_EQ(b.position(), cell);
    EXPECT_EQ(g().cellAt(cell.x, cell.y).occupant, &b);
    finishSlide(b);
  }
  EXPECT_EQ(b.routeIndex, 3);
}

TEST_F(ButterflyTest, RouteHaltsAtAStrangeCharacterButStillChasesANeighbour) {
  EntButterfly& b = addButterfly(5, 5, "ulXd");
  for (int i = 0; i < 2; ++i) {
    tick(b);
    finishSlide(b);
  }
  ASSERT_EQ(b.position(), GridPos(4, 4));
  for (int i = 0; i < 30; ++i) tick(b);
  EXPECT_EQ(b.position(), GridPos(4, 4));
  EXPECT_EQ(b.routeIndex, 2);

  // A player two cells off in a straight line is left alone by a route butterfly...
  movePlayer(6, 4);
  for (int i = 0; i < 5; ++i) tick(b);
  EXPECT_EQ(b.position(), GridPos(4, 4));
  // ...but a diagonal neighbour is approached vertically first, then struck.
  movePlayer(5, 5);
  tick(b);
  EXPECT_EQ(b.position(), GridPos(4, 5));
  finishSlide(b);
  tick(b);
  EXPECT_EQ(b.facing, Right);
  EXPECT_EQ(b.caught, 1);
  EXPECT_EQ(g().player(0).life, 67);
}

TEST_F(ButterflyTest, ChaseTakesTheLongerAxisVerticalOnATieAndOnlyWithinReach) {
  struct Case {
    const char* route;
    int32_t dx, dy;       // the player's place from the butterfly's
    int32_t facing;       // the move requested; -1: none
    int32_t routeIndex;   // afterwards
  };
  const Case cases[] = {
      {"", 1, 1, Down, 0},   {"", -1, -1, Up, 0},  {"", 2, 0, Right, 0}, {"", -2, 1, Left, 0},
      {"", 2, 2, Down, 0},   {"", 0, -2, Up, 0},   {"", 3, 0, -1, 0},    {"", 2, 3, -1, 0},
      {"X", 2, 0, Right, 0}, {"d", 1, -1, Up, 0},  {"d", -1, 0, Left, 0}, {"d", 2, 0, Down, 1},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < g().butterflyCount; ++i) {
      const EntButterfly& old = g().butterflies[i];
      if (g().cellAt(old.x, old.y).occupant == &old) g().cellAt(old.x, old.y).occupant = nullptr;
    }
    g().butterflyCount = 0;
    const GridPos player(8 + c.dx, 5 + c.dy);
    movePlayer(player.x, player.y);
    EntButterfly& b = addButterfly(8, 5, c.route);
    // Set up just now, a free butterfly would wander at once; this keeps a refused chase visible.
    b.lastWanderTime = static_cast<int32_t>(ticksNow()) + 100000;
    b.update();
    const std::string what = std::string("route \"") + c.route + "\" player at " + std::to_string(c.dx) + "," +
                             std::to_string(c.dy);
    EXPECT_EQ(b.routeIndex, c.routeIndex) << what;
    if (c.facing < 0) {
      EXPECT_EQ(b.facing, Up) << what;
      EXPECT_EQ(b.position(), GridPos(8, 5)) << what;
      continue;
    }
    EXPECT_EQ(b.facing, c.facing) << what;
    const GridPos next = stepFrom(8, 5, c.facing);
    // Flying at the player's own cell strikes from where it is.
    EXPECT_EQ(b.position(), next == player ? GridPos(8, 5) : next) << what;
    EXPECT_EQ(b.caught, next == player ? 1 : 0) << what;
  }
}

TEST_F(ButterflyTest, TheLastPlayerInReachIsChased) {
  EntButterfly& b = addButterfly(8, 5, "");
  movePlayer(9, 5);  // player 0 to the right
  g().playerCount = 3;
  g().players[1].setUpPlayer("Two");
  g().players[1].setPosition(8, 4);  // player 1 above
  g().cellAt(8, 4).occupant = &g().players[1];
  g().players[2].setPosition(0, 10);  // player 2 far off
  b.update();
  EXPECT_EQ(b.facing, Up);
  EXPECT_EQ(b.caught, 1);
  EXPECT_EQ(g().players[1].life, 67);
  EXPECT_EQ(g().player(0).life, 100);
}

TEST_F(ButterflyTest, FreeFlightWandersAtOnceThenWaitsFromTheRequest) {
  std::srand(7);
  int32_t shortest = 1 << 30, longest = 0;
  for (int round = 0; round < 150; ++round) {
    for (int x = 0; x < kGridColumns; ++x)
      for (int y = 1; y < kGridRows; ++y) g().cellAt(x, y).occupant = nullptr;
    g().butterflyCount = 0;
    EntButterfly& b = addButterfly(8, 5, "");
    b.update();
    ASSERT_EQ(b.moving, 1) << "the first wander is due at once";
    const int32_t requested = b.lastWanderTime;
    EXPECT_EQ(requested, static_cast<int32_t>(ticksNow()));
    shortest = std::min(shortest, b.wanderPeriod);
    longest = std::max(longest, b.wanderPeriod);
    if (round > 0) continue;
    const GridPos first = b.position();
    const int32_t wait = b.wanderPeriod;
    finishSlide(b);
    // The slide took about 900 ms of the wait; the next request comes right after the wait.
    setFakeClock(static_cast<uint32_t>(requested + wait));
    b.update();
    EXPECT_EQ(b.position(), first);
    EXPECT_EQ(b.lastWanderTime, requested);
    advanceFakeClock(1);
    b.update();
    EXPECT_EQ(b.lastWanderTime, requested + wait + 1);
  }
  EXPECT_GE(shortest, 700);
  EXPECT_LT(shortest, 800);
  EXPECT_LE(longest, 2699);
  EXPECT_GT(longest, 2600);
}

TEST_F(ButterflyTest, FlyingAgainstTheBorderOnlyTurns) {
  struct Case {
    int32_t x, y, direction;
  };
  const Case cases[] = {{0, 5, Left}, {16, 5, Right}, {8, 0, Up}, {8, 10, Down}};
  for (const Case& c : cases) {
    EntButterfly& b = addButterfly(c.x, c.y, "");
    b.facing = c.direction == Up ? Down : Up;
    b.flyMove(c.direction);
    EXPECT_EQ(b.facing, c.direction);
    EXPECT_EQ(b.position(), GridPos(c.x, c.y));
    EXPECT_EQ(b.moving, 0);
    EXPECT_EQ(g().cellAt(c.x, c.y).occupant, &b);
    g().cellAt(c.x, c.y).occupant = nullptr;
  }
}

TEST_F(ButterflyTest, BumpingAnyOtherPieceChangesNothing) {
  EntButterfly& b = addButterfly(8, 5, "");
  EntHat& hat = g().hats[0];
  hat.setUpHat(2);
  EntWell& well = g().wells[1];
  well.setUpWell(1);
  EntButterfly& other = g().butterflies[1];
  other.setUpButterfly("");
  EntBox& box = addBox(0, 0, 1);
  EntMushroom& mushroom = addMushroom(0, 1, VarietyR);
  BaseEntity* pieces[] = {&box, &mushroom, &hat, &well, &other};
  for (BaseEntity* piece : pieces) {
    g().cellAt(piece->x, piece->y).occupant = nullptr;
    piece->setPosition(9, 5);
    g().cellAt(9, 5).occupant = piece;
    b.flyMove(Right);
    EXPECT_EQ(b.position(), GridPos(8, 5)) << piece->kind;
    EXPECT_EQ(b.moving, 0) << piece->kind;
    EXPECT_EQ(b.active, 1) << piece->kind;
    EXPECT_EQ(g().cellAt(9, 5).occupant, piece) << piece->kind;
    EXPECT_EQ(piece->active, 1) << piece->kind;
    EXPECT_EQ(piece->position(), GridPos(9, 5)) << piece->kind;
    g().cellAt(9, 5).occupant = nullptr;
  }
  EXPECT_EQ(box.sliding, 0);
  EXPECT_EQ(other.moving, 0);
  EXPECT_EQ(lastSound(), "marker");
  EXPECT_EQ(g().bonusPending, 0);
  EXPECT_EQ(g().player(0).score, 0);
  EXPECT_EQ(g().player(0).life, 100);
}

TEST_F(ButterflyTest, StrikeLeavesTheButterflyOutOfPlayInItsOwnCell) {
  movePlayer(9, 5);
  EntButterfly& b = addButterfly(8, 5, "");
  b.update();
  EXPECT_EQ(b.caught, 1);
  EXPECT_EQ(b.active, 0);
  EXPECT_EQ(g().cellAt(8, 5).occupant, &b);
  EXPECT_EQ(g().player(0).life, 67);
  EXPECT_EQ(lastSound(), "sounds/hit.wav");

  // Out of play: no flap, no move, nothing drawn; the player may walk into its cell.
  const int32_t wing = b.wingFrame;
  for (int i = 0; i < 10; ++i) tick(b);
  b.flyMove(Down);
  EXPECT_EQ(b.wingFrame, wing);
  EXPECT_EQ(b.position(), GridPos(8, 5));
  SDL_FillRect(g().backBuffer, nullptr, 0);
  b.draw();
  const Cell& cell = g().cellAt(8, 5);
  int lit = 0;
  for (int y = cell.screenY; y < cell.screenY + 19; ++y)
    for (int x = cell.screenX; x < cell.screenX + 19; ++x) lit += getPixel(g().backBuffer, x, y) != 0;
  EXPECT_EQ(lit, 0);
  g().player(0).move(Left);
  EXPECT_EQ(g().player(0).position(), GridPos(8, 5));

  // Level set-up brings the slot back into play.
  b.setUpButterfly("");
  EXPECT_EQ(b.active, 1);
  EXPECT_EQ(b.caught, 0);
}

TEST_F(ButterflyTest, NothingHappensBeforePlayBegins) {
  movePlayer(9, 5);
  EntButterfly& b = addButterfly(8, 5, "");
  g().levelStarted = 0;
  for (int i = 0; i < 10; ++i) {
    tick(b);
    ASSERT_EQ(b.wingFrame, 0) << "tick " << i;
  }
  b.flyMove(Down);
  EXPECT_EQ(b.facing, Up);
  EXPECT_EQ(b.position(), GridPos(8, 5));
  EXPECT_EQ(b.caught, 0);
  EXPECT_EQ(g().player(0).life, 100);
}

TEST_F(ButterflyTest, WingsFlapEvery180MsAndTheSlideStepsAPixelEvery50) {
  EntButterfly& b = addButterfly(8, 5, "r");
  b.update();  // wing 1 (first change is due at once), request Right
  ASSERT_EQ(b.moving, 1);
  EXPECT_EQ(b.wingFrame, 1);
  const Cell& from = g().cellAt(8, 5);
  EXPECT_EQ(b.slideX, from.screenX);

  const int frames[] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 0};
  for (int i = 0; i < 10; ++i) {
    advanceFakeClock(45);  // 180 ms is not yet "more than 180", 225 is
    b.update();
    EXPECT_EQ(b.wingFrame, frames[i]) << "after " << 45 * (i + 1) << " ms";
  }
  // The request's own update does not step; then steps at 45, 135, 225, 315 and 405 ms.
  EXPECT_EQ(b.slideX, from.screenX + 5);
  EXPECT_EQ(b.slideY, from.screenY);
  EXPECT_EQ(finishSlide(b), 13);
  EXPECT_EQ(b.slideX, g().cellAt(9, 5).screenX);
}

TEST_F(ButterflyTest, DrawsTheFacingsWingFrameOneRightAndBelowItsBase) {
  EntButterfly& b = addButterfly(8, 5, "");
  SDL_PixelFormat* f = g().backBuffer->format;
  SDL_Surface* marks[12];
  for (int i = 0; i < 12; ++i) {
    marks[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    SDL_FillRect(marks[i], nullptr, SDL_MapRGB(f, 20 * (i + 1), 0, 200));
    b.sprites[i] = marks[i];
  }
  const Cell& cell = g().cellAt(8, 5);
  struct Case {
    int32_t facing, wing;
    uint8_t moving;
    int dx, dy;  // base offset from the cell while sliding
  };
  const Case cases[] = {{Up, 0, 0, 0, 0}, {Down, 2, 0, 0, 0}, {Left, 1, 0, 0, 0}, {Right, 2, 1, -7, 0},
                        {Up, 1, 1, 0, 5}};
  for (const Case& c : cases) {
    b.facing = c.facing;
    b.wingFrame = c.wing;
    b.moving = c.moving;
    b.slideX = cell.screenX + c.dx;
    b.slideY = cell.screenY + c.dy;
    SDL_FillRect(g().backBuffer, nullptr, 0);
    b.draw();
    EXPECT_EQ(getPixel(g().backBuffer, cell.screenX + c.dx + 1, cell.screenY + c.dy + 1),
              getPixel(marks[c.facing * 3 + c.wing], 0, 0))
        << "facing " << c.facing << " wing " << c.wing;
  }
  b.setUpButterfly("");  // the real images again before the marks go
  for (SDL_Surface* s : marks) SDL_FreeSurface(s);
}

TEST_F(ButterflyTest, SetUpCutsTheRouteAndRestartsEverything) {
  EntButterfly& b = addButterfly(8, 5, "");
  b.routeIndex = 4;
  b.wingFrame = 2;
  b.moving = 1;
  b.facing = Left;
  b.caught = 1;
  b.active = 0;
  const std::string longRoute(300, 'l');
  b.setUpButterfly(longRoute.c_str());
  EXPECT_EQ(std::string(b.route), longRoute.substr(0, 255));
  EXPECT_EQ(b.routeIndex, 0);
  EXPECT_EQ(b.wingFrame, 0);
  EXPECT_EQ(b.moving, 0);
  EXPECT_EQ(b.facing, Up);
  EXPECT_EQ(b.caught, 0);
  EXPECT_EQ(b.active, 1);
  EXPECT_EQ(b.kind, KindButterfly);
  EXPECT_EQ(b.sprites[11], g().images.find("sprites/butterfly/br3.fif"));
  EXPECT_NE(b.sprites[11], nullptr);
}

}  // namespace

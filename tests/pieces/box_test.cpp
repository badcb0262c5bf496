// SPDX-License-Identifier: MIT
// Boxes: pushes at the borders and against occupied cells, the 18-tick slide each way, smashing
// with the purple power (with and without a free effect record) and freezing.
#include "field_fixture.h"

namespace {
// A box's cell on the border and the facing that points off the field from there; columns run from
// 0 to 16 and rows from 0 to 10.
struct EdgeCase {
  int x, y, facing;
};
}  // namespace

TEST_F(FieldTest, PushAgainstTheBorderMovesNothingAndIsSilent) {
  const EdgeCase cases[] = {{16, 5, Right}, {0, 5, Left}, {5, 0, Up}, {5, 10, Down}};
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "box at " << c.x << "," << c.y << " facing " << c.facing);
    EntBox& box = addBox(c.x, c.y, 1);
    // The player can stay in the corner because interact() is handed the piece directly; the
    // facing is what aims the push off the field.
    EntPlayer& p = placePlayer(0, 0, c.facing);
    // Marking after the pieces are placed ties the later sound check to this round's bump alone.
    markSound();
    box.interact(1, &p);
    EXPECT_EQ(box.position(), GridPos(c.x, c.y));
    EXPECT_EQ(g().cellAt(c.x, c.y).occupant, &box);
    EXPECT_EQ(box.sliding, 0);
    EXPECT_EQ(lastSound(), "marker");
    g().cellAt(c.x, c.y).occupant = nullptr;
  }
}

TEST_F(FieldTest, PushIntoAnOccupiedCellOrOfAFixedBoxMovesNothing) {
  EntPlayer& p = placePlayer(2, 4, Right);
  EntBox& pushed = addBox(3, 4, 1);
  // The blocker stands at the push's destination: from (3,4) facing Right the box would enter
  // (4,4).
  addBox(4, 4, 0);
  pushed.interact(1, &p);
  EXPECT_EQ(pushed.position(), GridPos(3, 4));

  EntBox& beforeMushroom = addBox(3, 6, 1);
  // A mushroom that a player could eat is as solid as a box to a pushed box.
  addMushroom(4, 6, VarietyR);
  beforeMushroom.interact(1, &p);
  EXPECT_EQ(beforeMushroom.position(), GridPos(3, 6));

  // The cell to the right, (4,8), is empty, so only the zero pushable flag can refuse this push.
  EntBox& fixed = addBox(3, 8, 0);
  fixed.interact(1, &p);
  EXPECT_EQ(fixed.position(), GridPos(3, 8));
  // One check covers all three bumps, since a sound from any of them would have replaced the
  // marker.
  EXPECT_EQ(lastSound(), "marker");
}

TEST_F(FieldTest, OnlyAPlayerBumpPushes) {
  EntBox& box = addBox(3, 4, 1);
  EntButterfly& b = g().butterflies[0];
  b.kind = KindButterfly;
  b.facing = Right;
  // Each call breaks one condition: here the first argument is 1 but the piece is a butterfly,
  // below the piece is a player but the argument is 2. The cell at (4,4) is free, so a wrongly
  // accepted bump would show.
  box.interact(1, &b);
  EntPlayer& p = placePlayer(2, 4, Right);
  box.interact(2, &p);
  EXPECT_EQ(box.position(), GridPos(3, 4));
}

TEST_F(FieldTest, PushedBoxSlidesOnePixelPerTickForEighteenTicks) {
  const struct {
    int facing, dx, dy;
  } cases[] = {{Right, 1, 0}, {Left, -1, 0}, {Down, 0, 1}, {Up, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "facing " << c.facing);
    // The player stands opposite the destination: for Right it is at (4,5) and the box goes from
    // (5,5) to (6,5).
    EntPlayer& p = placePlayer(5 - c.dx, 5 - c.dy, c.facing);
    EntBox& box = addBox(5, 5, 1);
    box.interact(1, &p);
    EXPECT_EQ(lastSound(), "sounds/movebox.wav");
    const GridPos to(5 + c.dx, 5 + c.dy);
    // The grid changes at the bump itself, before any update; only the drawn position lags behind
    // and catches up during the slide.
    EXPECT_EQ(g().cellAt(to.x, to.y).occupant, &box);
    EXPECT_EQ(g().cellAt(5, 5).occupant, nullptr);
    EXPECT_EQ(box.position(), to);
    const Cell& from = g().cellAt(5, 5);
    const Cell& target = g().cellAt(to.x, to.y);
    // The checks run before each update, so tick 0 sees the starting pixel and tick 17 an offset
    // of 17; the eighteenth update must land on the target and clear sliding.
    for (int tick = 0; tick < 18; ++tick) {
      ASSERT_EQ(box.sliding, 1) << "tick " << tick;
      EXPECT_EQ(box.slideX, from.screenX + c.dx * tick) << "tick " << tick;
      EXPECT_EQ(box.slideY, from.screenY + c.dy * tick) << "tick " << tick;
      box.update();
    }
    EXPECT_EQ(box.sliding, 0);
    EXPECT_EQ(box.slideX, target.screenX);
    EXPECT_EQ(box.slideY, target.screenY);
    // Rounds share cells around (5,5). The Left round, for example, pushes into (4,5), where the
    // Right round's player stood, so both pieces must leave the grid.
    g().cellAt(to.x, to.y).occupant = nullptr;
    g().cellAt(p.x, p.y).occupant = nullptr;
  }
}

// A bump from the side that cannot push must not turn a sliding box, or it would slide off
// past its cell for ever.
TEST_F(FieldTest, RefusedBumpDoesNotTurnASlidingBox) {
  EntPlayer& p = placePlayer(2, 4, Right);
  EntBox& box = addBox(3, 4, 1);
  box.interact(1, &p);
  // The sliding box already occupies (4,4), so this blocker at (4,3) is what refuses the upward
  // push from (4,5).
  addBox(4, 3, 0);
  EntPlayer& side = placePlayer(4, 5, Up);
  box.interact(1, &side);
  for (int tick = 0; tick < 18; ++tick) box.update();
  EXPECT_EQ(box.sliding, 0);
  EXPECT_EQ(box.slideX, g().cellAt(4, 4).screenX);
  EXPECT_EQ(box.slideY, g().cellAt(4, 4).screenY);
}

TEST_F(FieldTest, SmashConsumesThePowerAndStartsSmoke) {
  EntPlayer& p = placePlayer(2, 4, Right);
  p.purple = 1;
  // The box is not pushable, which shows that the power also works on fixed boxes.
  EntBox& first = addBox(3, 4, 0);
  first.interact(1, &p);
  EXPECT_EQ(first.active, 0);
  EXPECT_EQ(g().cellAt(3, 4).occupant, nullptr);
  EXPECT_EQ(p.purple, 0);
  EXPECT_EQ(lastSound(), "sounds/boxdestroy.wav");
  // No effect is running yet, so the smoke takes the first slot.
  const Effect& smoke = g().effects.slots[0];
  EXPECT_EQ(smoke.active, 1);
  EXPECT_EQ(smoke.framePeriod, 140);
  EXPECT_FLOAT_EQ(smoke.alpha, 0.35f);
  EXPECT_EQ(smoke.position, GridPos(g().cellAt(3, 4).screenX - 1, g().cellAt(3, 4).screenY - 1));
  EXPECT_EQ(smoke.frames[0], g().images.find("sprites/effects/smoke1.fif"));
  EXPECT_EQ(smoke.frames[2], g().images.find("sprites/effects/smoke3.fif"));

  EntBox& second = addBox(3, 6, 1);
  placePlayer(2, 6, Right);
  // With the power used up, the same kind of bump is an ordinary push from (3,6) to (4,6).
  second.interact(1, &p);
  EXPECT_EQ(second.active, 1);
  EXPECT_EQ(second.position(), GridPos(4, 6));
}

TEST_F(FieldTest, SmashWithEveryEffectBusyStillRemovesTheBox) {
  for (Effect& e : g().effects.slots) {
    e.active = 1;
    // 77 differs from the smoke's period of 140, so a busy record that was overwritten would be
    // noticed below.
    e.framePeriod = 77;
  }
  EntPlayer& p = placePlayer(2, 4, Right);
  p.purple = 1;
  // This box could be pushed, as (4,4) is free, yet holding the power makes the bump smash it
  // instead.
  EntBox& box = addBox(3, 4, 1);
  box.interact(1, &p);
  EXPECT_EQ(box.active, 0);
  EXPECT_EQ(g().cellAt(3, 4).occupant, nullptr);
  EXPECT_EQ(lastSound(), "sounds/boxdestroy.wav");
  for (const Effect& e : g().effects.slots) EXPECT_EQ(e.framePeriod, 77);
}

TEST_F(FieldTest, FreezeFixesEveryPushableBoxOnce) {
  EntBox& a = addBox(1, 1, 1);
  EntBox& b = addBox(2, 1, 1);
  addBox(3, 1, 0);
  // The result tells whether any box changed: the first call fixes two, the second finds none left
  // and so returns false without a sound.
  EXPECT_TRUE(freezeBoxes());
  EXPECT_EQ(lastSound(), "sounds/freezeboxes.wav");
  EXPECT_EQ(a.pushable, 0);
  EXPECT_EQ(b.pushable, 0);
  markSound();
  EXPECT_FALSE(freezeBoxes());
  EXPECT_EQ(lastSound(), "marker");
  EntPlayer& p = placePlayer(0, 1, Right);
  a.interact(1, &p);
  EXPECT_EQ(a.position(), GridPos(1, 1));
}

// SPDX-License-Identifier: MIT
// The effect pool: frame timing and the end of an effect, a full pool, reuse of a record, and
// plain versus blended drawing.
#include "core/effects.h"

#include "media/pixels.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {
// The frame takes its 16-bit colour masks from like, so a pixel of it can be compared raw with one
// of the back buffer. The caller frees it.
SDL_Surface* solidFrame(SDL_Surface* like, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 16, like->format->Rmask, like->format->Gmask,
                                        like->format->Bmask, 0);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
  return s;
}
}  // namespace

class EffectTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_NE(g().backBuffer, nullptr);
    // Reds of 50, 100 and 150, far enough apart that one pixel tells which frame was drawn.
    for (int i = 0; i < 3; ++i) frames_[i] = solidFrame(g().backBuffer, 50 * (i + 1), 0, 0);
  }
  void TearDown() override {
    for (SDL_Surface* f : frames_) SDL_FreeSurface(f);
    GameTest::TearDown();
  }
  // Hands back null when the pool is full. The record only borrows the fixture's surfaces, and its
  // fields are filled in before start().
  Effect* startThreeFrames(int x, int y, float alpha) {
    Effect* e = g().effects.acquireEffect();
    if (!e) return nullptr;
    e->framePeriod = 140;
    e->alpha = alpha;
    for (int i = 0; i < 3; ++i) e->frames[i] = frames_[i];
    e->position.set(x, y);
    e->start();
    return e;
  }
  Uint32 pixelAt(int x, int y) { return getPixel(g().backBuffer, x, y); }
  Uint32 colourOf(int frame) { return getPixel(frames_[frame], 0, 0); }
  // Clearing to black first makes a pixel no effect covers read 0.
  void frame() {
    SDL_FillRect(g().backBuffer, nullptr, 0);
    g().effects.drawEffects();
  }

  SDL_Surface* frames_[3] = {};
};

TEST_F(EffectTest, ThreeFramesAdvanceOnTimeAndTheRecordFreesItself) {
  Effect* e = startThreeFrames(10, 10, 0.0f);
  ASSERT_EQ(e, &g().effects.slots[0]);
  frame();
  EXPECT_EQ(pixelAt(10, 10), colourOf(0));
  advanceFakeClock(140);  // must be passed, not reached
  frame();
  EXPECT_EQ(e->frameIndex, 0);
  advanceFakeClock(1);
  frame();
  EXPECT_EQ(e->frameIndex, 1);
  EXPECT_EQ(pixelAt(10, 10), colourOf(1));
  advanceFakeClock(141);
  frame();
  EXPECT_EQ(e->frameIndex, 2);
  // A 4 by 4 frame at (10, 10) covers 10 to 13 each way, so this is its far corner.
  EXPECT_EQ(pixelAt(13, 13), colourOf(2));
  advanceFakeClock(141);
  frame();
  EXPECT_EQ(e->active, 0);
  EXPECT_EQ(pixelAt(10, 10), 0u);

  // The freed record is handed out again with its old frame index of 2 and its surface pointers
  // cleared.
  Effect* again = g().effects.acquireEffect();
  EXPECT_EQ(again, e);
  EXPECT_EQ(again->frameIndex, 0);
  for (SDL_Surface* f : again->frames) EXPECT_EQ(f, nullptr);
}

TEST_F(EffectTest, EleventhRequestGetsNoRecordAndTheTenRunOn) {
  for (int i = 0; i < kEffectCount; ++i) ASSERT_NE(startThreeFrames(20 * i, 0, 0.0f), nullptr);
  EXPECT_EQ(g().effects.acquireEffect(), nullptr);
  const char* const names[] = {"sprites/effects/smoke1.fif"};
  EXPECT_EQ(g().effects.startEffect(names, 1, 140, 0.35f, 0, 100), nullptr);
  frame();
  for (int i = 0; i < kEffectCount; ++i) {
    EXPECT_EQ(g().effects.slots[i].active, 1);
    EXPECT_EQ(pixelAt(20 * i, 0), colourOf(0));
  }
}

TEST_F(EffectTest, LaterRecordsDrawOverEarlierOnes) {
  startThreeFrames(10, 10, 0.0f);
  Effect* top = startThreeFrames(12, 12, 0.0f);
  // The two squares overlap from 12 to 13, so (12, 12) shows which was drawn last, while (10, 10)
  // belongs to the lower one alone.
  top->frames[0] = frames_[2];
  frame();
  EXPECT_EQ(pixelAt(12, 12), colourOf(2));
  EXPECT_EQ(pixelAt(10, 10), colourOf(0));
}

TEST_F(EffectTest, NonZeroAlphaBlendsWithWhatLiesUnderneath) {
  startThreeFrames(10, 10, 0.5f);
  // Not frame(), which would wipe this blue before drawing.
  SDL_FillRect(g().backBuffer, nullptr, SDL_MapRGB(g().backBuffer->format, 0, 0, 200));
  g().effects.drawEffects();
  Uint8 r, gr, b;
  readRGB(pixelAt(11, 11), g().backBuffer->format, &r, &gr, &b);
  // Half of red 50 is 25 and half of blue 200 is 100; the margin allows for the coarse steps of
  // 16-bit colour.
  EXPECT_NEAR(r, 25, 8);
  EXPECT_NEAR(b, 100, 8);
}

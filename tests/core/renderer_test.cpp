// SPDX-License-Identifier: MIT
// The frame renderer: the splash and its end, the background choice, the HUD texts and colours,
// and the timing of a level's opening (get-ready with and without a hint, GO, start of play).
// Banners and backgrounds are swapped for plain test squares so a single pixel tells them apart.
#include "core/renderer.h"

#include <cstring>

#include "levels/hint.h"
#include "media/font.h"
#include "media/pixels.h"
#include "media/sound.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {

// The moment the level is set up, in fake clock milliseconds; the tests give their times as
// offsets from it.
constexpr uint32_t kLevelStart = 5000;

class RendererTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SDL_Surface* b = g().backBuffer;
    ASSERT_NE(b, nullptr);
    field_ = solid(320, 240, 40, 160, 40);
    mole_ = solid(320, 240, 120, 80, 40);
    ready_ = solid(8, 8, 255, 0, 255);
    go_ = solid(8, 8, 0, 255, 255);
    // The record's own images are set aside here and put back in TearDown, so the test squares
    // never stay behind in it.
    savedImages_[0] = g().gridImage;
    savedImages_[1] = g().moleGridImage;
    savedImages_[2] = g().getReadyImage;
    savedImages_[3] = g().goImage;
    g().gridImage = field_;
    g().moleGridImage = mole_;
    g().getReadyImage = ready_;
    g().goImage = go_;
    // Past the splash, menu closed, an empty field, a level set up at kLevelStart.
    g().splashStart = -1;
    g().menu.open = 0;
    g().highScores.shown = 0;
    for (int x = 0; x < kGridColumns; ++x)
      for (int y = 0; y < kGridRows; ++y) g().cellAt(x, y).occupant = nullptr;
    g().levelStarted = 0;
    g().readyStartTicks = static_cast<int32_t>(kLevelStart);
    // An empty hint is the starting point: its length shifts the opening's times and its presence
    // veils the field.
    std::memset(g().levelHint, 0, sizeof g().levelHint);
    std::memset(hintLines, 0, sizeof hintLines);
  }
  void TearDown() override {
    // The game record frees its own grid image; hand back what it had before freeing ours.
    g().gridImage = savedImages_[0];
    g().moleGridImage = savedImages_[1];
    g().getReadyImage = savedImages_[2];
    g().goImage = savedImages_[3];
    for (SDL_Surface* s : {field_, mole_, ready_, go_}) SDL_FreeSurface(s);
    GameTest::TearDown();
  }

  // Uses the back buffer's masks, alpha included, so that colourOf and pixel give values that
  // compare directly. The caller frees the surface.
  SDL_Surface* solid(int w, int h, Uint8 r, Uint8 gr, Uint8 b) {
    SDL_PixelFormat* f = g().backBuffer->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, gr, b));
    return s;
  }
  Uint32 pixel(int x, int y) { return getPixel(g().backBuffer, x, y); }
  Uint32 colourOf(SDL_Surface* s) { return getPixel(s, 0, 0); }

  SDL_Surface* field_ = nullptr;
  SDL_Surface* mole_ = nullptr;
  SDL_Surface* ready_ = nullptr;
  SDL_Surface* go_ = nullptr;
  SDL_Surface* savedImages_[4] = {};
};

TEST_F(RendererTest, SplashShowsForMoreThanThreeSecondsAndEndsTheFrameEarly) {
  // Zero stands for a splash not yet stamped; the first frame replaces it with the clock's time,
  // and -1 marks it as over.
  g().splashStart = 0;
  g().menu.open = 1;
  setFakeClock(2000);
  // Requesting an empty name overwrites the last sound noted, so a later "" means the frame asked
  // for none.
  playSound("");
  renderFrame();
  EXPECT_STREQ(lastSoundRequested(), "sounds/init.wav");
  EXPECT_EQ(g().splashStart, 2000);
  EXPECT_EQ(g().levelStarted, 0) << "a splash frame must end before the menu starts play";
  EXPECT_NE(pixel(310, 120), colourOf(field_));

  // Exactly 3000 ms after the stamp at 2000 the splash still holds; at 5001, 3001 ms after it, it
  // ends.
  setFakeClock(5000);
  playSound("");
  renderFrame();
  EXPECT_EQ(g().splashStart, 2000) << "the splash start is stamped once";
  EXPECT_STREQ(lastSoundRequested(), "");
  setFakeClock(5001);
  renderFrame();
  EXPECT_EQ(g().splashStart, -1);
  // The field is looked for one frame after the splash has been marked as over.
  renderFrame();
  EXPECT_EQ(pixel(310, 120), colourOf(field_));
}

TEST_F(RendererTest, MoleLevelHasItsOwnBackground) {
  for (int32_t kind = 0; kind <= 3; ++kind) {
    g().bonusKind = kind;
    // With play already started no opening banner is involved, and (310, 120) shows bare
    // background.
    g().levelStarted = 1;
    renderFrame();
    EXPECT_EQ(pixel(310, 120), colourOf(kind == 2 ? mole_ : field_)) << "bonusKind " << kind;
  }
}

TEST_F(RendererTest, OpeningBannersFollowTheHintLength) {
  const char tenCharacters[] = "Push boxes";
  struct Case {
    const char* hint;
    uint32_t after;  // ms after the level was set up
    bool ready, go, started;
  };
  // The limits are strict: without a hint, get-ready shows from 501 to 1599, neither banner at
  // 1600, GO from 1601, and play starts at 1901 with GO still on screen. Ten characters push the
  // later limits back by 600 ms, so 1601 is still get-ready, GO is up at 2201 and play starts at
  // 2501.
  const Case cases[] = {
      {"", 0, false, false, false},          {"", 500, false, false, false},
      {"", 501, true, false, false},         {"", 1599, true, false, false},
      {"", 1600, false, false, false},       {"", 1601, false, true, false},
      {"", 1900, false, true, false},        {"", 1901, false, true, true},
      {tenCharacters, 1601, true, false, false}, {tenCharacters, 2199, true, false, false},
      {tenCharacters, 2201, false, true, false}, {tenCharacters, 2500, false, true, false},
      {tenCharacters, 2501, false, true, true},
  };
  for (const Case& c : cases) {
    // strncpy fills the rest with zeros, so nothing of an earlier case's hint is left over.
    std::strncpy(g().levelHint, c.hint, kHintSize - 1);
    // A case that reached the start of play leaves this at 1, which would skip the opening in the
    // next one.
    g().levelStarted = 0;
    setFakeClock(kLevelStart + c.after);
    playSound("");
    renderFrame();
    std::string where = std::string("hint \"") + c.hint + "\" at +" + std::to_string(c.after);
    // Each banner has a probe pixel of its own, and comparing with a bool checks its absence as
    // well as its presence.
    EXPECT_EQ(pixel(46, 101) == colourOf(ready_), c.ready) << where;
    EXPECT_EQ(pixel(76, 91) == colourOf(go_), c.go) << where;
    EXPECT_EQ(g().levelStarted, c.started ? 1 : 0) << where;
    EXPECT_STREQ(lastSoundRequested(), c.started ? "sounds/go.wav" : "") << where;
  }
}

TEST_F(RendererTest, HintVeilsTheFieldAndShowsItsLines) {
  // A frame without a hint comes first, to show that the veil is due to the hint and not to the
  // time.
  setFakeClock(kLevelStart + 1000);
  renderFrame();
  EXPECT_EQ(pixel(310, 120), colourOf(field_));
  std::strcpy(g().levelHint, "Eat the red ones");
  std::strcpy(hintLines[0], "Eat the red ones");
  renderFrame();
  // The field's colour mixed toward (0, 120, 230) with weight 0.8.
  SDL_Surface* veiled = solid(1, 1, 40, 160, 40);
  SDL_Rect one = makeRect(0, 0, 1, 1);
  // Going through tintRect gives the same rounding as the frame; by the weights (40, 160, 40)
  // comes to about (8, 128, 192).
  tintRect(veiled, one, SDL_MapRGB(veiled->format, 0, 120, 230), 0.8f);
  EXPECT_EQ(pixel(310, 120), colourOf(veiled));
  SDL_FreeSurface(veiled);
  EXPECT_EQ(pixel(46, 101), colourOf(ready_)) << "the banner lies on top of the veil";

  // The first hint line is the same as drawing it in White at (40, 140) over the veiled field.
  SDL_Surface* expected = SDL_ConvertSurface(g().backBuffer, g().backBuffer->format, SDL_SWSURFACE);
  SDL_Rect lineArea = makeRect(40, 140, 280, 13);
  // Painting the strip in the veiled colour rubs the text out of the copy, so that drawText below
  // puts it on a bare ground.
  SDL_FillRect(expected, &lineArea, pixel(310, 120));
  drawText(g().font, expected, 40, 140, hintLines[0], White);
  // lit guards against an empty match: with no font, both pictures would be blank and differing
  // would be 0 all the same.
  int differing = 0, lit = 0;
  for (int y = 140; y < 153; ++y)
    for (int x = 40; x < 320; ++x) {
      differing += getPixel(expected, x, y) != pixel(x, y);
      lit += pixel(x, y) != pixel(310, 120);
    }
  SDL_FreeSurface(expected);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, 0) << "no hint text drawn";
}

// Effects lie over the get-ready and GO banners.
TEST_F(RendererTest, EffectsAreDrawnOverTheBanners) {
  SDL_Surface* puff = solid(8, 8, 200, 200, 0);
  const struct {
    uint32_t after;
    int x, y;
  } cases[] = {{1000, 45, 100}, {1700, 75, 90}};
  // At +1000 get-ready is up and at +1700 GO is; the puff is placed over each in turn.
  for (const auto& c : cases) {
    setFakeClock(kLevelStart + c.after);
    Effect& e = g().effects.slots[0];
    // The slot is filled directly, without acquireEffect, so it is reset before each use.
    e = Effect();
    e.frames[0] = puff;
    // Long enough that the first frame is still the one showing when the picture is drawn.
    e.framePeriod = 10000;
    e.position.set(c.x, c.y);
    e.start();
    renderFrame();
    EXPECT_EQ(pixel(c.x + 1, c.y + 1), colourOf(puff)) << "at +" << c.after;
  }
  // The slot must let go of puff before the surface is freed, or it would point at freed memory.
  g().effects.slots[0] = Effect();
  SDL_FreeSurface(puff);
}

TEST_F(RendererTest, MenuOrBonusLevelSkipsTheOpening) {
  // Past the 1900 ms at which a level without a hint would start with its GO sound, so the silence
  // is the menu's doing.
  setFakeClock(kLevelStart + 3000);
  g().menu.open = 1;
  playSound("");
  renderFrame();
  EXPECT_STREQ(lastSoundRequested(), "") << "a level started by the menu has no GO sound";
  EXPECT_EQ(g().levelStarted, 1);

  g().menu.open = 0;
  g().levelStarted = 0;
  // At +1000 a usual level would show get-ready; a pending bonus level starts at once, without the
  // banner, and the frame clears the flag.
  g().bonusPending = 1;
  setFakeClock(kLevelStart + 1000);
  renderFrame();
  EXPECT_EQ(g().levelStarted, 1);
  EXPECT_EQ(g().bonusPending, 0);
  EXPECT_NE(pixel(46, 101), colourOf(ready_));
}

// The life text is exactly drawText's rendering of "<life>%" in the expected colour.
TEST_F(RendererTest, LifeTurnsRedBelowFifty) {
  struct Case {
    int32_t life;
    const char* text;
    int colour;
  };
  // 50 is the last green value and 49 the first red one; a negative life is printed with its sign.
  const Case cases[] = {{100, "100%", Green}, {50, "50%", Green}, {49, "49%", Red}, {-12, "-12%", Red}};
  g().levelStarted = 1;
  for (const Case& c : cases) {
    g().player(0).life = c.life;
    renderFrame();
    SDL_Surface* expected = SDL_ConvertSurface(field_, field_->format, SDL_SWSURFACE);
    drawText(g().font, expected, 8, 4, "Life:", Grey);
    drawText(g().font, expected, 42, 4, c.text, c.colour);
    // The same text in the opposite colour. The frame has to differ from this one too, since
    // without a font both pictures would match it.
    SDL_Surface* other = SDL_ConvertSurface(field_, field_->format, SDL_SWSURFACE);
    drawText(g().font, other, 8, 4, "Life:", Grey);
    drawText(g().font, other, 42, 4, c.text, c.colour == Green ? Red : Green);
    int differing = 0, differingFromOther = 0;
    // Only the top left 188 by 20 pixels count, so the rest of the frame has no say in the result.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 188; ++x) {
        differing += getPixel(expected, x, y) != pixel(x, y);
        differingFromOther += getPixel(other, x, y) != pixel(x, y);
      }
    SDL_FreeSurface(expected);
    SDL_FreeSurface(other);
    EXPECT_EQ(differing, 0) << "life " << c.life;
    EXPECT_GT(differingFromOther, 0) << "life " << c.life << " drawn in the wrong colour (or no font)";
  }
}

}  // namespace

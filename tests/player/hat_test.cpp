// SPDX-License-Identifier: MIT
// EntHat on the board: each kind's picture and points text and where they go, the distance at
// which player 0 sees the points, and the hat timer's action (one timed hat per level).
#include "player/hat.h"

#include <set>

#include "levels/run.h"
#include "media/font.h"
#include "media/pixels.h"
#include "pieces/field_fixture.h"

namespace {

class HatTest : public FieldTest {
 protected:
  SDL_Surface* blank() {
    SDL_PixelFormat* f = g().backBuffer->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    SDL_FillRect(s, nullptr, 0);
    return s;
  }
  static bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        if (getPixel(a, x, y) != getPixel(b, x, y)) return false;
    return true;
  }
};

// The whole picture a hat draws is compared with one composed by hand: the kind's picture at the
// cell plus its offset, and the points text in Blue at the text offset from there.
TEST_F(HatTest, DrawsItsPictureAndShowsThePointsWithinTwoCellsOfPlayerZero) {
  struct Case {
    int32_t hatKind, x, y;
    int32_t playerX, playerY;
    int pictureX, pictureY;
    const char* text;  // null: none shown
    int textX, textY;
  };
  const Case cases[] = {
      {6, 0, 0, 2, 0, 15, 29, "500", 5, 9},          {1, 8, 5, 10, 7, 156, 116, "-2500", 141, 96},
      {2, 8, 5, 8, 8, 155, 114, nullptr, 0, 0},      {3, 8, 5, 7, 4, 157, 118, "1000", 147, 98},
      {4, 8, 5, 16, 10, 154, 117, nullptr, 0, 0},    {5, 8, 5, 8, 6, 154, 115, "4000", 144, 95},
  };
  EntHat& hat = g().hats[3];
  SDL_Surface* expected = blank();
  for (const Case& c : cases) {
    g().player(0).setPosition(c.playerX, c.playerY);
    hat.setPosition(c.x, c.y);
    hat.setUpHat(c.hatKind);
    SDL_FillRect(g().backBuffer, nullptr, 0);
    hat.draw();
    SDL_FillRect(expected, nullptr, 0);
    drawImage(hat.boardImages[c.hatKind - 1], expected, c.pictureX, c.pictureY);
    if (c.text) drawText(g().font, expected, c.textX, c.textY, c.text, Blue);
    EXPECT_TRUE(samePixels(g().backBuffer, expected)) << "kind " << c.hatKind;
  }
  EXPECT_EQ(hat.boardImages[5], g().images.find("sprites/hats/sc3.fif"));
  EXPECT_EQ(hat.boardImages[0], g().images.find("sprites/hats/dh2.fif"));

  hat.active = 0;
  SDL_FillRect(g().backBuffer, nullptr, 0);
  SDL_FillRect(expected, nullptr, 0);
  hat.draw();
  EXPECT_TRUE(samePixels(g().backBuffer, expected)) << "an inactive hat draws nothing";
  SDL_FreeSurface(expected);
}

TEST_F(HatTest, TimerShowsOneHatPerLevelInAnEmptyCell) {
  EntPlayer& p = placePlayer(8, 5, Right);
  addBox(9, 5, 0);
  spawnTimedHat();
  EntHat& hat = g().hats[0];
  ASSERT_EQ(hat.active, 1);
  EXPECT_EQ(hat.kind, KindHat);
  EXPECT_EQ(g().cellAt(hat.x, hat.y).occupant, &hat);
  EXPECT_EQ(g().hatCount, 0);
  EXPECT_EQ(lastSound(), "sounds/wellshow.wav");
  const GridPos first = hat.position();

  // While it shows, and after it is picked up, the timer shows no second hat.
  markSound();
  spawnTimedHat();
  EXPECT_EQ(hat.position(), first);
  EXPECT_EQ(lastSound(), "marker");
  p.pickUpHat(&hat);
  ASSERT_NE(p.hatKind, 0);
  spawnTimedHat();
  EXPECT_EQ(lastSound(), "sounds/gravepickup.wav");
  EXPECT_EQ(countCells([&](const BaseEntity* o) { return o == &hat; }), 0);

  // Every kind comes up, never another, and only ever in an empty cell.
  std::set<int32_t> kinds;
  for (int round = 0; round < 200; ++round) {
    hat.active = 0;
    if (g().cellAt(hat.x, hat.y).occupant == &hat) g().cellAt(hat.x, hat.y).occupant = nullptr;
    spawnTimedHat();
    ASSERT_EQ(g().cellAt(hat.x, hat.y).occupant, &hat);
    EXPECT_FALSE(hat.position() == GridPos(9, 5));
    kinds.insert(hat.hatKind);
  }
  EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));

  // The next random level makes the entry free for a new timed hat.
  buildRandomLevel();
  EXPECT_EQ(hat.active, 0);
  spawnTimedHat();
  EXPECT_EQ(hat.active, 1);
}

TEST_F(HatTest, FullFieldShowsNoHat) {
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) addBox(x, y, 0);
  spawnTimedHat();
  EXPECT_EQ(g().hats[0].active, 0);
  EXPECT_EQ(lastSound(), "marker");
}

}  // namespace

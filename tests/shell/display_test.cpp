// SPDX-License-Identifier: MIT
// Showing the back buffer: a plain copy at scale 1, N x N squares per pixel when scaled, and the
// colour conversion for a window whose pixel format is not the back buffer's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "media/pixels.h"
#include "shell/display.h"

namespace {

// Each fixture test sets the display globals, calls openScreen(), hands the painted back buffer to
// presentFrame() and reads raw pixels back from the window. SetUp() supplies SDL and that buffer,
// and TearDown() puts the globals back, since a scale, a mode or a replaced setVideoMode would
// carry over into the next test. Raw values can be compared directly only between surfaces of one
// format; the 32-bit window goes through readRGB() instead. The last test needs no fixture because
// it checks scale arithmetic alone.
Uint32 pixelAt(SDL_Surface* s, int x, int y) {
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  switch (s->format->BytesPerPixel) {
    case 2:
      return reinterpret_cast<const Uint16*>(row)[x];
    case 4:
      return reinterpret_cast<const Uint32*>(row)[x];
    default:
      return 0;
  }
}

// The rectangle is a local copy because SDL_FillRect may write the clipped area back into it.
void putPixel(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Rect one = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
  SDL_FillRect(s, &one, SDL_MapRGB(s->format, r, g, b));
}

// Zero masks let SDL choose its default 16-bit layout. The caller owns the surface and must check
// it for null.
SDL_Surface* newBackBuffer() { return SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0, 0, 0, 0); }

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before SDL_Init, which picks the video driver from the environment; the dummy
    // driver needs no real display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    back_ = newBackBuffer();
    ASSERT_NE(back_, nullptr);
  }
  void TearDown() override {
    // The screen is closed while SDL is still running; SDL_Quit comes last.
    closeScreen();
    SDL_FreeSurface(back_);
    SDL_Quit();
    screen = nullptr;
    displayScale = 1;
    fullscreen = false;
    displayWidth = displayHeight = 0;
    setVideoMode = SDL_SetVideoMode;
  }
  // A few distinct pixels, including the corners, on black.
  void paintSamples() {
    putPixel(back_, 0, 0, 255, 0, 0);
    // Red and green sit side by side so that a copy shifted by one column shows up.
    putPixel(back_, 1, 0, 0, 255, 0);
    putPixel(back_, 150, 100, 0, 0, 255);
    putPixel(back_, 319, 239, 255, 255, 255);
  }
  // Starts null because TearDown also runs after a failed SetUp, and SDL_FreeSurface accepts null.
  SDL_Surface* back_ = nullptr;
};

TEST_F(DisplayTest, WindowIsScaleTimesTheGameScreenButFullScreenRectStaysGameSized) {
  for (int scale = 1; scale <= 4; ++scale) {
    displayScale = scale;
    ASSERT_TRUE(openScreen());
    EXPECT_EQ(screen->w, 320 * scale);
    EXPECT_EQ(screen->h, 240 * scale);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    EXPECT_EQ(fullScreenRect.x, 0);
    EXPECT_EQ(fullScreenRect.y, 0);
    EXPECT_EQ(fullScreenRect.w, 320);
    EXPECT_EQ(fullScreenRect.h, 240);
    closeScreen();
  }
}

TEST_F(DisplayTest, EveryGamePixelBecomesASquare) {
  paintSamples();
  for (int scale = 1; scale <= 3; ++scale) {
    SCOPED_TRACE(scale);
    displayScale = scale;
    ASSERT_TRUE(openScreen());
    presentFrame(back_);
    // (2, 0) and (149, 100) are black neighbours of painted pixels, so a square drawn too wide or
    // too far left is caught.
    const int probes[][2] = {{0, 0}, {1, 0}, {2, 0}, {150, 100}, {319, 239}, {149, 100}};
    for (const auto& p : probes)
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          ASSERT_EQ(pixelAt(screen, p[0] * scale + dx, p[1] * scale + dy), pixelAt(back_, p[0], p[1]))
              << p[0] << "," << p[1] << " +" << dx << "," << dy;
    closeScreen();
  }
}

TEST_F(DisplayTest, AScaledWindowOfAnotherFormatGetsConvertedColours) {
  // Static, so the lambda below can set it without a capture.
  static SDL_Surface* window = nullptr;
  setVideoMode = [](int w, int h, int, Uint32) {
    window = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
    return window;
  };
  paintSamples();
  displayScale = 2;
  ASSERT_TRUE(openScreen());
  presentFrame(back_);
  Uint8 r, g, b;
  // Game pixel (150, 100) covers x 300-301 and y 200-201 at scale 2; this is its last corner.
  readRGB(pixelAt(window, 301, 201), window->format, &r, &g, &b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 0);
  // Five bits of blue give at least 31 * 8 = 248 when widened to eight, so exact 255 is not
  // demanded.
  EXPECT_GE(b, 248);
  readRGB(pixelAt(window, 2, 1), window->format, &r, &g, &b);
  EXPECT_GE(g, 248);
  EXPECT_EQ(r, 0);
  closeScreen();
  // Cleared before the surface is freed, because TearDown calls closeScreen() again.
  screen = nullptr;
  SDL_FreeSurface(window);
}

TEST_F(DisplayTest, NothingHappensWithoutAScreenOrABackBuffer) {
  paintSamples();
  presentFrame(back_);
  EXPECT_EQ(screen, nullptr);
  displayScale = 2;
  ASSERT_TRUE(openScreen());
  // A colour that is neither black nor a sample, so either a cleared or a copied frame would
  // change the probes.
  const Uint32 shown = SDL_MapRGB(screen->format, 10, 90, 200);
  SDL_FillRect(screen, nullptr, shown);
  presentFrame(nullptr);
  const int probes[][2] = {{0, 0}, {300, 200}, {639, 479}};
  for (const auto& p : probes) EXPECT_EQ(pixelAt(screen, p[0], p[1]), shown) << p[0] << "," << p[1];
}

#if !MORVANE_HANDHELD
// Fullscreen takes the display's own mode and shows the largest whole scale centred on black;
// pointer positions come back to the picture through the same offset.
TEST_F(DisplayTest, FullscreenCentresTheLargestWholeScaleOnBlack) {
  struct Case {
    int width, height, scale, left, top;
  };
  // For 1280 x 720 the width allows 4 and the height 3, so the picture is 960 x 720 and left is
  // (1280 - 960) / 2 = 160.
  const Case cases[] = {
      {480, 320, 1, 80, 40},   {640, 480, 2, 0, 0},     {720, 720, 2, 40, 120},
      {1280, 720, 3, 160, 0},  {1920, 1080, 4, 320, 60}, {800, 600, 2, 80, 60},
  };
  paintSamples();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(fullscreenScale(c.width, c.height), c.scale);
    // Kept at 1 so that a larger pictureScale can only come from the display's size.
    displayScale = 1;
    fullscreen = true;
    displayWidth = c.width;
    displayHeight = c.height;
    ASSERT_TRUE(openScreen());
    ASSERT_EQ(screen->w, c.width);
    ASSERT_EQ(screen->h, c.height);
    EXPECT_EQ(pictureScale, c.scale);
    EXPECT_EQ(pictureLeft, c.left);
    EXPECT_EQ(pictureTop, c.top);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 90, 90, 90));  // what an old frame left
    presentFrame(back_);
    const int probes[][2] = {{0, 0}, {1, 0}, {150, 100}, {319, 239}};
    for (const auto& p : probes)
      for (int d : {0, c.scale - 1})  // each game pixel's first and last screen pixel
        ASSERT_EQ(pixelAt(screen, c.left + p[0] * c.scale + d, c.top + p[1] * c.scale + d), pixelAt(back_, p[0], p[1]))
            << p[0] << "," << p[1];
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    const int right = c.left + 320 * c.scale, bottom = c.top + 240 * c.scale;
    // One point just beyond each edge of the picture; right and bottom are already one past its
    // last pixel.
    const int outside[][2] = {{c.left - 1, c.top + 5}, {right, bottom - 1}, {c.left + 5, c.top - 1}, {right - 1, bottom}};
    for (const auto& o : outside) {
      // Without a border on that side the point lies off the surface, and reading it would leave
      // the pixel buffer.
      if (o[0] < 0 || o[1] < 0 || o[0] >= c.width || o[1] >= c.height) continue;
      EXPECT_EQ(pixelAt(screen, o[0], o[1]), black) << o[0] << "," << o[1];
    }
    // The last column of a scaled pixel must still map to it: at 1280 x 720, x = 612 and (612 -
    // 160) / 3 rounds down to 150.
    int x = c.left + 150 * c.scale + c.scale - 1, y = c.top + 100 * c.scale;
    screenToPicture(x, y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 100);
    x = c.left - 1;
    y = bottom;
    screenToPicture(x, y);
    // A point left of the picture comes back as 320, one past the last column, not as a negative
    // or a valid one. With no left border x starts at -1 and its result is not checked.
    EXPECT_TRUE(c.left == 0 || x == 320) << x;
    EXPECT_EQ(y, 240);
    closeScreen();
  }
}
#endif

TEST_F(DisplayTest, ARefusedModeLeavesNoScreen) {
  setVideoMode = [](int, int, int, Uint32) -> SDL_Surface* { return nullptr; };
  EXPECT_FALSE(openScreen());
  EXPECT_EQ(screen, nullptr);
}

}  // namespace

TEST(DisplayScale, TheDefaultIsTheLargestWindowInThreeQuartersOfTheScreensHeight) {
  struct Case {
    int width, height, scale;
  };
  // The width may be filled completely but the height only to three quarters: 800 x 1280 allows 2
  // across and 4 down, giving 2. The result stays at 1 even for 320 x 240, where 180 rows cannot
  // hold 240.
  const Case cases[] = {
      {0, 0, 1},       {-5, 900, 1},    {1920, 0, 1},    // size unknown
      {320, 240, 1},   {640, 480, 1},   {1024, 768, 2},  {1366, 768, 2},  {1920, 1080, 3},
      {1400, 1050, 3},  // the end-to-end tests' Xvfb screen
      {960, 960, 3},   {960, 959, 2},   // 720 rows fit three quarters of 960, not of 959
      {2560, 1440, 4}, {7680, 4320, 4},  // never beyond the largest scale
      {800, 1280, 2},                    // a portrait screen: its width decides
  };
  for (const Case& c : cases)
    EXPECT_EQ(scaleForScreen(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

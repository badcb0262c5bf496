// SPDX-License-Identifier: MIT
// The composed pictures, all sharing one palette: a night-blue frame around a meadow, warm gold
// borders and titles, and dark insets wherever the game writes its red, green and blue texts.
// The pictures shown without colour key never use pure green; the banners sit on it.
#include "pictures.h"

#include <cmath>

namespace {

// The shared palette.
const uint32_t kNight = rgb(22, 26, 48);
const uint32_t kNightHigh = rgb(34, 40, 70);
const uint32_t kRim = rgb(10, 10, 20);
const uint32_t kGold = rgb(206, 154, 72);
const uint32_t kPanelTop = rgb(46, 52, 90);
const uint32_t kPanelBottom = rgb(26, 30, 56);
const uint32_t kInset = rgb(14, 16, 30);
const uint32_t kInsetEdge = rgb(60, 66, 104);
const uint32_t kTitleTop = rgb(255, 236, 150);
const uint32_t kTitleBottom = rgb(232, 132, 44);
const uint32_t kText = rgb(228, 224, 210);
const uint32_t kSoftText = rgb(150, 160, 196);
const uint32_t kShadow = rgb(8, 8, 16);
const uint32_t kCapRed = rgb(214, 48, 40);
const uint32_t kCapPurple = rgb(150, 70, 190);
const uint32_t kCapYellow = rgb(232, 186, 40);
const uint32_t kCapBlue = rgb(60, 120, 220);

// A sunken dark box behind texts the game draws.
void inset(Raster& r, int x, int y, int w, int h) {
  // The three fills go from large to small, each covering most of the one before. What stays
  // visible is a light top row and left column, a dimmer right column and bottom row, and the dark
  // middle, so the box looks pressed in. In another order the edges would be painted over.
  fillRect(r, x, y, w, h, kInsetEdge);
  fillRect(r, x + 1, y + 1, w - 1, h - 1, rgb(40, 44, 72));
  fillRect(r, x + 1, y + 1, w - 2, h - 2, kInset);
}

// A gold rule with a small diamond in the middle.
void ornament(Raster& r, int x0, int x1, int y) {
  drawLine(r, x0, y, x1, y, mix(kGold, kPanelTop, 100));
  int cx = (x0 + x1) / 2;
  // Each pass paints one row above and one below y, narrowing from 7 pixels at d = 0 through 5 and
  // 3 to 1 at d = 3, so the diamond spans y - 3 to y + 3.
  for (int d = 0; d <= 3; ++d) {
    fillRect(r, cx - (3 - d), y - d, 2 * (3 - d) + 1, 1, kGold);
    fillRect(r, cx - (3 - d), y + d, 2 * (3 - d) + 1, 1, kGold);
  }
}

void standardPanel(Raster& r) {
  // The size is read from r itself, so the caller must already have given r its final width and
  // height. The repaint in kRim means that pixels panel() leaves alone come out dark.
  r = Raster(r.w, r.h, kRim);
  panel(r, 0, 0, r.w, r.h, kRim, kGold, kPanelTop, kPanelBottom);
}

// Unlike standardPanel this does not repaint r first. The banners fill it with kKeyGreen
// beforehand, and that green has to survive wherever panel() does not paint.
void bannerPanel(Raster& r, uint32_t border) {
  panel(r, 0, 0, r.w, r.h, kRim, border, kPanelTop, kPanelBottom);
}

// One meadow or soil cell of the play field, 18 x 18, at (x, y); c is its checker parity.
void fieldCell(Raster& r, int x, int y, int cx, int cy, bool mole) {
  // Neighbouring cells differ by one in cx or cy, so their parity differs and the two base tones
  // alternate like a chessboard.
  bool odd = (cx + cy) & 1;
  uint32_t base = mole ? (odd ? rgb(116, 80, 52) : rgb(108, 74, 48)) : (odd ? rgb(88, 142, 66) : rgb(80, 134, 60));
  for (int j = 0; j < 18; ++j)
    for (int i = 0; i < 18; ++i) {
      // The noise is taken at picture coordinates rather than cell coordinates, so the speckle
      // does not repeat from cell to cell. The last argument differs for meadow and soil, which
      // gives each its own pattern.
      int n = noise(x + i, y + j, mole ? 7 : 3);
      uint32_t c = base;
      if (n < 14) c = mix(base, 0, 40);
      else if (n > 244) c = mix(base, 0xFFFFFF, 30);
      r.set(x + i, y + j, c);
    }
  // Every cell edge is a shade darker on the bottom and right, so the grid reads without lines.
  for (int k = 0; k < 18; ++k) {
    // Each edge pixel is read back before it is mixed, so the speckle stays visible under the
    // shading. Corners are visited twice: the bottom right one is darkened twice and the top left
    // one lightened twice. This must follow the base fill, which would otherwise wipe it out.
    r.set(x + k, y + 17, mix(r.at(x + k, y + 17), 0, 36));
    r.set(x + 17, y + k, mix(r.at(x + 17, y + k), 0, 36));
    r.set(x + k, y, mix(r.at(x + k, y), 0xFFFFFF, 14));
    r.set(x, y + k, mix(r.at(x, y + k), 0xFFFFFF, 14));
  }
  int n = noise(cx, cy, mole ? 11 : 5);
  if (!mole) {
    // A few grass tufts, placed per cell so neighbours differ.
    for (int t = 0; t < 2; ++t) {
      // The remainders keep the tip within x + 3 to x + 14 and y + 5 to y + 14. With its side
      // blades and base, one pixel further out and down, a tuft still stays clear of the cell's
      // shaded edges.
      int gx = x + 3 + (noise(cx, cy, 20 + t) % 12), gy = y + 5 + (noise(cx, cy, 30 + t) % 10);
      uint32_t blade = rgb(120, 176, 86);
      r.set(gx, gy, blade);
      r.set(gx - 1, gy + 1, blade);
      r.set(gx + 1, gy + 1, blade);
      r.set(gx, gy + 1, rgb(64, 112, 50));
    }
    // One noise value decides whether the dot appears, where, and in which colour. With n = 25 it
    // lands at x + 9, y + 12, and being odd it takes the paler colour.
    if (n < 40) {
      int fx = x + 4 + n % 10, fy = y + 4 + (n / 3) % 10;
      r.set(fx, fy, n & 1 ? rgb(240, 236, 200) : rgb(236, 200, 90));
    }
  } else {
    // Pebbles and a root now and then.
    int px = x + 3 + n % 11, py = y + 4 + (n / 5) % 10;
    fillRect(r, px, py, 2, 2, rgb(152, 124, 96));
    r.set(px, py, rgb(178, 152, 120));
    r.set(px + 1, py + 2, rgb(80, 54, 36));
    if (n > 190) {
      int rx = x + 2 + (n % 7);
      // The row offset runs 0, 0, 1, 0, 1, 1, 0 over the seven steps, which makes the line
      // crooked. It starts at most at x + 8, so it ends by x + 14, inside the cell.
      for (int k = 0; k < 7; ++k) r.set(rx + k, y + 12 + ((k * 3) / 4) % 2, rgb(150, 110, 70));
    }
  }
}

void playField(Raster& r, const KitFont& font, bool mole) {
  r = Raster(320, 240, kNight);
  gradientRect(r, 0, 0, 320, 20, kNightHigh, kNight);
  gradientRect(r, 0, 222, 320, 18, kNight, rgb(30, 36, 62));
  // Frame of the field: x 8..313, y 22..219 inside a two-pixel border.
  uint32_t frame = mole ? rgb(92, 62, 38) : rgb(140, 100, 56);
  // Painted from the outside in: the rim covers x 5..316 and y 19..222, the frame x 6..315 and y
  // 20..221, and the cells then cover all but two pixels of the frame on each side. The 17 by 11
  // cells of 18 pixels give the 306 by 198 field, so a change of cell size or count must be
  // carried into these figures.
  fillRect(r, 5, 19, 312, 204, kRim);
  fillRect(r, 6, 20, 310, 202, frame);
  drawLine(r, 6, 20, 315, 20, mix(frame, 0xFFFFFF, 60));
  for (int cy = 0; cy < 11; ++cy)
    for (int cx = 0; cx < 17; ++cx) fieldCell(r, 8 + 18 * cx, 22 + 18 * cy, cx, cy, mole);
  // The corner button that opens the menu: x 265..312, y 223..236.
  panel(r, 265, 223, 48, 14, kRim, kGold, rgb(70, 60, 110), rgb(40, 36, 70), 1);
  drawTextCentred(r, font, 289, 225, "Menu", kText, kShadow);
}

void splash(Raster& r, const KitFont& font) {
  r = Raster(320, 240, kNight);
  gradientRect(r, 0, 0, 320, 160, rgb(12, 14, 36), rgb(70, 56, 104));
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 320; ++x) {
      int n = noise(x, y, 99);
      // A value of 0 makes a star anywhere in these rows, a value of 1 only above y 90, so the
      // upper sky is denser. The sky's weight in the mix is y * 2, for example 40 at y 20 and 200
      // at y 100, so stars fade towards the hills.
      if (n == 0 || (n == 1 && y < 90)) r.set(x, y, mix(rgb(255, 250, 220), r.at(x, y), y * 2));
    }
  // The pale disc comes after the stars so that none shine through it, and its darker spots come
  // after the disc.
  fillEllipse(r, 262, 34, 15, 15, rgb(250, 240, 200));
  fillEllipse(r, 257, 30, 3, 3, rgb(226, 214, 172));
  fillEllipse(r, 267, 40, 2, 2, rgb(226, 214, 172));
  fillEllipse(r, 269, 27, 2, 1, rgb(232, 222, 182));
  // Two layers of rolling hills.
  for (int x = 0; x < 320; ++x) {
    // Two sine waves of unrelated lengths are added so that the skyline does not visibly repeat.
    // The back crest stays within 16 rows of y 150 and the front one within 16 rows of y 180. The
    // front layer is painted second and covers the back one.
    int back = 150 + int(10 * std::sin(x / 37.0) + 6 * std::sin(x / 13.0 + 1));
    int front = 180 + int(12 * std::sin(x / 53.0 + 2) + 4 * std::sin(x / 17.0));
    for (int y = back; y < 240; ++y) r.set(x, y, mix(rgb(44, 76, 66), rgb(30, 52, 48), (y - back) * 8));
    for (int y = front; y < 240; ++y) {
      uint32_t c = mix(rgb(76, 128, 62), rgb(40, 76, 40), (y - front) * 5);
      if (noise(x, y, 12) < 18) c = mix(c, 0, 50);
      r.set(x, y, c);
    }
  }
  // Only x is stored. The height is worked out from the front hill when each mushroom is drawn.
  struct Shroom { int x, size; uint32_t cap; } shrooms[] = {
      {30, 6, kCapRed}, {48, 4, kCapYellow}, {92, 5, kCapPurple}, {226, 7, kCapRed}, {246, 4, kCapBlue},
      {290, 5, kCapYellow}, {140, 3, kCapRed}, {186, 3, kCapPurple}};
  for (const Shroom& s : shrooms) {
    // This has to stay the same formula as the front crest above, or the mushrooms would float or
    // sink. At x = 30 it gives 190, so that mushroom is placed at y 194, four rows below the
    // crest.
    int front = 180 + int(12 * std::sin(s.x / 53.0 + 2) + 4 * std::sin(s.x / 17.0));
    mushroom(r, s.x, front + 4, s.size, s.cap);
  }
  drawTitle(r, font, 160, 48, "Morvane", 4, kTitleTop, kTitleBottom, kRim);
  drawTextCentred(r, font, 160, 104, "a mushroom meadow puzzle", kSoftText, kShadow);
  drawTextCentred(r, font, 160, 224, "for GP2X and WIZ handhelds", mix(kText, kNight, 60), kShadow);
}

void mainMenu(Raster& r, const KitFont& font) {
  r = Raster(240, 160, kRim);
  standardPanel(r);
  drawTitle(r, font, 120, 8, "Morvane", 2, kTitleTop, kTitleBottom, kRim);
  ornament(r, 30, 210, 38);
  // Item rows: main items at y 86..181 and settings at 106..159 on the screen (panel at 40, 40).
  inset(r, 42, 42, 156, 110);
  // The pairs mirror each other about the middle, 22 with 218 and 33 with 207, in the margins the
  // inset leaves free.
  mushroom(r, 22, 146, 6, kCapRed);
  mushroom(r, 33, 146, 3, kCapYellow);
  mushroom(r, 218, 146, 6, kCapPurple);
  mushroom(r, 207, 146, 3, kCapBlue);
}

void packPage(Raster& r, const KitFont& font) {
  r = Raster(200, 222, kRim);
  standardPanel(r);
  drawTitle(r, font, 100, 5, "New Game", 2, kTitleTop, kTitleBottom, kRim);
  // Rows start at screen y 40 (panel y 30), 14 apart, at screen x 108 (panel x 48).
  inset(r, 42, 28, 150, 186);
  // The cast cuts the sine to -1, 0 or 1, so the stalk wavers between x 21 and 23. It is drawn
  // before the mushrooms so that they cover it.
  for (int y = 30; y < 208; ++y) r.set(22 + int(2 * std::sin(y / 9.0)), y, rgb(70, 110, 60));
  for (int i = 0; i < 5; ++i) {
    static const uint32_t caps[] = {kCapRed, kCapYellow, kCapPurple, kCapBlue, kCapRed};
    mushroom(r, 22, 60 + 38 * i, 4 + (i & 1), caps[i]);
  }
}

void scoresPage(Raster& r, const KitFont& font) {
  r = Raster(240, 170, kRim);
  standardPanel(r);
  drawTitle(r, font, 120, 5, "High Scores", 2, kTitleTop, kTitleBottom, kRim);
  // Rows at screen y 70 + 13 i (panel y 30 + 13 i); columns at screen x 60/100 and 180/220.
  inset(r, 10, 27, 220, 136);
  // Odd rows get a slightly lighter band, starting one pixel above the text row: for i = 1 the
  // band is y 42..54 and the text starts at 43. The bands stay inside the inset's one-pixel edge,
  // and the divider is drawn afterwards so they do not cut it.
  for (int i = 0; i < 10; ++i)
    if (i & 1) fillRect(r, 11, 29 + 13 * i, 218, 13, rgb(22, 25, 44));
  fillRect(r, 135, 30, 1, 128, kInsetEdge);
}

void failBanner(Raster& r, const KitFont& font) {
  r = Raster(130, 40, kKeyGreen);
  bannerPanel(r, rgb(200, 70, 60));
  drawTextCentred(r, font, 65, 7, "Not a high score", kText, kShadow);
  drawTextCentred(r, font, 65, 21, "Try again!", kTitleTop, kShadow);
}

void getReady(Raster& r, const KitFont& font) {
  r = Raster(230, 36, kKeyGreen);
  bannerPanel(r, kGold);
  drawTitle(r, font, 115, 8, "Get Ready!", 2, rgb(255, 255, 240), rgb(250, 200, 90), kRim);
}

void goBanner(Raster& r, const KitFont& font) {
  r = Raster(170, 50, kKeyGreen);
  bannerPanel(r, kGold);
  // These greens contain red and blue, so they are not the key colour and the letters stay
  // visible.
  drawTitle(r, font, 85, 9, "GO!", 4, rgb(220, 255, 170), rgb(60, 190, 70), kRim);
}

// The page number indexes both tables directly, so it must be 0..3. composePicture ensures this by
// testing the digit before it calls.
void creditsPage(Raster& r, const KitFont& font, int page) {
  static const char* const heading[4] = {"The game", "How to play", "The packs", "Thanks"};
  static const char* const lines[4][5] = {
      {"Morvane is a small puzzle game", "for the GP2X and WIZ handhelds.", "Design, code, art, sounds and",
       "levels by the Morvane team.", "Made with SDL 1.2 and zlib."},
      {"Eat every red mushroom to win", "a level. Purple ones cost life,", "golden ones break a block, blue",
       "ones freeze the crates. Mind", "the butterflies!"},
      {"Tutorial Levels teach one thing", "at a time. Challenge Levels ask", "for real thought. Random Levels",
       "go on until your life runs out.", "Beat your best score!"},
      {"Thanks for playing, and thanks", "to the makers of SDL and zlib", "and to everyone who keeps these",
       "little handhelds alive.", "Happy mushroom hunting!"}};
  r = Raster(240, 160, kRim);
  standardPanel(r);
  drawTitle(r, font, 120, 8, "Credits", 2, kTitleTop, kTitleBottom, kRim);
  ornament(r, 30, 210, 38);
  drawTextCentred(r, font, 120, 44, heading[page], kTitleTop, kShadow);
  for (int i = 0; i < 5; ++i) drawTextCentred(r, font, 120, 62 + 14 * i, lines[page][i], kText, kShadow);
  std::string footer = "Page " + std::to_string(page + 1) + " of 4";
  // The text width is subtracted so that the footer ends at x 232, eight pixels from the right
  // edge, whatever its length.
  drawText(r, font, 232 - textWidth(font, footer), 144, footer, kSoftText, kShadow);
  mushroom(r, 16, 154, 4, page % 2 ? kCapPurple : kCapRed);
}

}  // namespace

// The names here and the branches of composePicture must be kept in step: a new picture needs an
// entry in both. The match is exact, including case.
bool isComposedPicture(const std::string& rel) {
  static const char* const names[] = {"grid.fif", "molegrid.fif", "sban.fif", "getready.fif", "go.fif",
                                      "menu.fif", "levelpacks.fif", "highscores.fif", "fail.fif", "c1.fif",
                                      "c2.fif", "c3.fif", "c4.fif"};
  for (const char* n : names)
    if (rel == n) return true;
  return false;
}

bool composePicture(const std::string& rel, const KitFont& font, Raster& out) {
  if (rel == "grid.fif") playField(out, font, false);
  else if (rel == "molegrid.fif") playField(out, font, true);
  else if (rel == "sban.fif") splash(out, font);
  else if (rel == "getready.fif") getReady(out, font);
  else if (rel == "go.fif") goBanner(out, font);
  else if (rel == "menu.fif") mainMenu(out, font);
  else if (rel == "levelpacks.fif") packPage(out, font);
  else if (rel == "highscores.fif") scoresPage(out, font);
  else if (rel == "fail.fif") failBanner(out, font);
  else if (rel.size() == 6 && rel[0] == 'c' && rel[1] >= '1' && rel[1] <= '4' && rel.substr(2) == ".fif")
    creditsPage(out, font, rel[1] - '1');
  else return false;
  return true;
}

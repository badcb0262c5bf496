// SPDX-License-Identifier: MIT
// Reference frames: canonical scenes drawn by the real renderer from the shipped sprites, with the
// fake clock and a fixed seed, each compared pixel for pixel with its picture in tests/frames/.
// A scene of several frames is one picture with its frames side by side, left to right. On a
// mismatch the actual picture and a difference picture are written under the build folder; run
// with MORVANE_REGENERATE_FRAMES=1 to rewrite every reference instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/renderer.h"
#include "frontend/level_packs.h"
#include "frontend/progress.h"
#include "levels/hint.h"
#include "levels/maze.h"
#include "levels/run.h"
#include "levels/setup.h"
#include "media/pixels.h"
#include "raster.h"
#include "shell/display.h"
#include "shell/pointer.h"
#include "support/legend_field.h"
#include "support/test_support.h"
#include "util/clock.h"
#include "util/random.h"

namespace {

constexpr uint32_t kNow = 100000;
constexpr unsigned kSeed = 7;

// Pieces beyond the pools, for scenes that show more looks of the player than there are players.
std::deque<EntPlayer> extraPlayers;

template <class Piece>
Piece& pieceAt(int x, int y) {
  return *static_cast<Piece*>(game().cellAt(x, y).occupant);
}

// A player beside player 0, set up as the game sets one up, standing in (x, y), facing, wearing
// hatKind (0: none).
EntPlayer& extraPlayer(int x, int y, int32_t facing, int32_t hatKind = 0) {
  EntPlayer& p = extraPlayers.emplace_back();
  p.setUpPlayer("Spaceman");
  if (hatKind != 0) {
    // The hat is picked up where the player stands; the cell is given to the player afterwards.
    EntHat hat;
    hat.setUpHat(hatKind);
    hat.setPosition(x, y);
    p.pickUpHat(&hat);
  }
  p.facing = facing;
  putPiece(p, x, y);
  return p;
}

// Makes a stepping piece slide halfway into its cell from the neighbour on the left.
void slideInFromLeft(SteppingEntity& piece) {
  const Cell& home = game().cellAt(piece.x, piece.y);
  piece.moving = 1;
  piece.facing = Right;
  piece.slideX = home.screenX - kCellPitch / 2;
  piece.slideY = home.screenY;
}

// A game in play: menu closed, level 7 begun, the field drawn from a picture in the legend of
// support/legend_field.h.
void inPlay(Game& g, const std::vector<std::string>& field) {
  g.menu.open = 0;
  g.levelStarted = 1;
  g.levelNumber = 7;
  setLegendField(field);
}

const std::vector<std::string> kSmallField = {
    ".................", ".oo.....#........", ".........r.......", "....p............",
    "........@........", "...........o.....", "..#..............", ".......b.........",
};

void splash(Game& g, int) { g.splashStart = 0; }

void mainMenu(Game& g, int frame) { g.menu.cursor = frame; }

// Frame i highlights item i; odd frames show every setting switched from its start state.
void settingsPage(Game& g, int frame) {
  g.menu.settingsShown = 1;
  g.menu.cursor = frame;
  if (frame % 2 == 1) {
    g.menu.soundOn = 0;
    g.menu.colourBlind = 1;
    g.menu.wizSystem = 1;
  }
}

void creditsPages(Game& g, int frame) {
  g.menu.creditsShown = 1;
  g.menu.creditsPage = frame;
}

void packPage(Game& g, int) {
  std::FILE* f = std::fopen("levelpacks.txt", "w");
  std::fputs("Tutorial\nChallenge\nForest\nCaverns\n", f);
  std::fclose(f);
  readPackList(g.menu);
  g.menu.packPageShown = 1;
  g.menu.cursor = 2;
}

// The longest pack list, thirty-two packs, longer than its panel: the cursor moved down to the
// thirteenth pack, with marks for the rows above and below; then down to the last pack.
void packPageScrolled(Game& g, int frame) {
  std::FILE* f = std::fopen("levelpacks.txt", "w");
  for (int i = 1; i <= kPackSlots; ++i) std::fprintf(f, "Pack%d\n", i);
  std::fclose(f);
  readPackList(g.menu);
  g.menu.packPageShown = 1;
  for (int press = 0; press < (frame == 0 ? 13 : kPackSlots); ++press) g.menu.moveCursor(1);
}

// The get-ready banner alone, over the veil with a five-line hint, and the GO banner.
void levelOpening(Game& g, int frame) {
  inPlay(g, kSmallField);
  g.levelStarted = 0;
  g.readyStartTicks = static_cast<int32_t>(kNow - (frame == 2 ? 1700 : 1000));
  if (frame == 1) {
    std::strcpy(g.levelHint,
                "Push the crates into the corners, eat the red mushrooms one by one, keep away from the "
                "butterflies and never step on the purple ones unless you mean it. Good luck!");
    wrapHint();
    g.readyStartTicks = static_cast<int32_t>(kNow - 2000);
  }
}

// Boxes (two pushable, two fixed, one sliding), a map well, a timed well in each of its two
// frames, six hats near the player (points shown) and six far away; the second frame after a freeze.
void boardPieces(Game& g, int frame) {
  inPlay(g, {"oo.##...o........", "............w....", ".................", ".................",
             ".................", "........@........"});
  EntBox& sliding = pieceAt<EntBox>(8, 0);
  sliding.sliding = 1;
  sliding.slideDirection = Right;
  sliding.slideX = g.cellAt(8, 0).screenX - kCellPitch / 2;
  sliding.slideY = g.cellAt(8, 0).screenY;
  for (uint8_t wellFrame : {0, 1}) {
    g.placeFromPool(g.wells, g.wellCount, 14 + 2 * wellFrame, 1, [wellFrame](EntWell& w) {
      w.setUpWell(0);
      w.frame = wellFrame;
    });
  }
  const int nearHats[6][2] = {{6, 3}, {8, 3}, {10, 3}, {6, 7}, {8, 7}, {10, 7}};
  for (int kind = 1; kind <= 6; ++kind) {
    const int* at = nearHats[kind - 1];
    g.placeFromPool(g.hats, g.hatCount, at[0], at[1], [kind](EntHat& h) { h.setUpHat(kind); });
    g.placeFromPool(g.hats, g.hatCount, 2 * kind - 1, 10, [kind](EntHat& h) { h.setUpHat(kind); });
  }
  if (frame == 1) freezeBoxes();
}

// Every variety with its stalk and without, near the player (labels and numbers shown) and far
// away; colour-blind labels off in the first frame, on in the second.
void mushrooms(Game& g, int frame) {
  inPlay(g, {".................", ".r.p.b.g.n.e.....", ".................", "......rpnbg......",
             ".................", "........@........", ".................", "........e........"});
  const int32_t stalked[4] = {VarietyR, VarietyP, VarietyB, VarietyS};
  const int nearStalked[4] = {6, 7, 9, 10};
  for (int i = 0; i < 4; ++i) {
    placeStalkedMushroom(nearStalked[i], 5, stalked[i]);
    placeStalkedMushroom(1 + 2 * i, 9, stalked[i]);
  }
  pieceAt<EntMushroom>(9, 1).value = 75;
  pieceAt<EntMushroom>(8, 3).value = 250;
  g.menu.colourBlind = static_cast<uint8_t>(frame);
}

// Labels of mushrooms in the top row, drawn below them, clear of the HUD (a value and two
// colour-blind letters); then the HUD a frame after the player ate the red one beside it.
void topRowLabels(Game& g, int frame) {
  inPlay(g, {"...np@r.........."});
  g.menu.colourBlind = 1;
  g.player(0).life = 1;
  pieceAt<EntMushroom>(3, 0).value = -120;
  if (frame == 1) pieceAt<EntMushroom>(6, 0).interact(1, &g.player(0));
}

// Each facing with each wing frame, in a row, and one butterfly sliding in from the left.
void butterflies(Game& g, int) {
  inPlay(g, {"", "", "", "", "", "", "", "", "........@"});
  for (int look = 0; look < 12; ++look) {
    EntButterfly* b = g.placeFromPool(g.butterflies, g.butterflyCount, 2 + look, 2,
                                      [](EntButterfly& fly) { fly.setUpButterfly("s"); });
    b->facing = look / 3;
    b->wingFrame = look % 3;
  }
  EntButterfly* b = g.placeFromPool(g.butterflies, g.butterflyCount, 6, 5,
                                    [](EntButterfly& fly) { fly.setUpButterfly("s"); });
  slideInFromLeft(*b);
  b->wingFrame = 1;
}

// Row 2: each facing with its three walk frames. Rows 4 and 6: each hat in each facing. Row 8:
// the hurt tint, the purple, evolved and evolved purple sets in each facing. Row 10: player 0
// sliding in from the left.
void playerLooks(Game& g, int) {
  inPlay(g, {"", "", "", "", "", "", "", "", "", "", "........@"});
  for (int look = 0; look < 12; ++look) {
    EntPlayer& p = extraPlayer(2 + look, 2, look / 3);
    p.moving = 1;
    p.walkFrame = look % 3;
    p.slideX = g.cellAt(p.x, p.y).screenX;
    p.slideY = g.cellAt(p.x, p.y).screenY;
  }
  for (int kind = 1; kind <= 6; ++kind)
    for (int facing = Up; facing <= Right; ++facing)
      extraPlayer(2 + 4 * ((kind - 1) % 3) + facing, kind <= 3 ? 4 : 6, facing, kind);
  for (int facing = Up; facing <= Right; ++facing) {
    extraPlayer(facing, 8, facing).hurt = 1;
    EntPlayer& purple = extraPlayer(4 + facing, 8, facing);
    purple.purple = 1;
    purple.normalSetLoaded = 1;
    extraPlayer(8 + facing, 8, facing).evolved = 1;
    EntPlayer& evolvedPurple = extraPlayer(12 + facing, 8, facing);
    evolvedPurple.evolved = 1;
    evolvedPurple.purple = 1;
    evolvedPurple.normalSetLoaded = 1;
  }
  EntPlayer& p0 = g.player(0);
  slideInFromLeft(p0);
  p0.walkFrame = 2;
}

// Life above and below its colour's threshold, with a large and a negative score.
void hud(Game& g, int frame) {
  inPlay(g, kSmallField);
  g.player(0).life = frame == 0 ? 50 : 49;
  g.player(0).score = frame == 0 ? 987654 : -1234;
}

// A puff of smoke, the hit flash of a strike and the death burst, each a frame or two in.
void effects(Game& g, int) {
  inPlay(g, {"", "", "", "", "", "", "..@...........f"});
  g.effects.startSmoke(g.cellAt(5, 3).screenX, g.cellAt(5, 3).screenY);
  extraPlayer(10, 3, Down).interact(1, &pieceAt<EntButterfly>(14, 6));
  EntPlayer& dying = extraPlayer(12, 8, Left);
  dying.die();
  // Dying opens the game-end menu on the scores; closed again so the burst shows over the field.
  g.menu.open = 0;
  g.runEnd.shown = 0;
  g.highScores.setShown(false);
  for (int pass = 0; pass < 2; ++pass) {
    advanceFakeClock(100);
    renderFrame();
  }
}

// Twelve results and a new one (highlighted) behind the game-end menu; then a result that misses a
// full table, with the fail banner.
void scoreScreen(Game& g, int frame) {
  // Twelve entries and a result that enters; a full table that refuses one; (desktops) an empty table.
  const int kept = frame == 0 ? 12 : frame == 1 ? kHighScoreCount : 0;
  for (int i = 0; i < kHighScoreCount; ++i)
    g.highScores.entries[i] = i < kept ? HighScoreEntry{50 - i, 20 - i, 12000 - 550 * i} : HighScoreEntry{};
  if (frame < 2) g.highScores.offerScore(frame == 0 ? 4321 : 20, 9, 0);
  g.menu.showGameEnd();
}

#if !MORVANE_HANDHELD
// Desktop pack progress: Tutorial part-way (highlighted), Challenge with every level reached,
// Forest never played, Caverns part-way.
void packPageWithProgress(Game& g, int) {
  packPage(g, 0);
  const int32_t levels[] = {10, 12, 8, 5};
  std::memcpy(g.menu.packLevels, levels, sizeof levels);
  noteLevelReached(g.menu.progress, "Tutorial", 4);
  noteLevelReached(g.menu.progress, "Challenge", 12);
  noteLevelReached(g.menu.progress, "Caverns", 2);
  g.menu.cursor = 1;
}

// Names too long to keep a blank before their progress mark, shortened so the mark stays whole;
// the longest name a slot holds, on its practice page too.
void packPageLongNames(Game& g, int frame) {
  std::FILE* f = std::fopen("levelpacks.txt", "w");
  std::fputs("Challenge\nMushroomsOfTheDeepForest\nAbcdefghijklmnopqrstuvwxyzABCDE\n", f);
  std::fclose(f);
  readPackList(g.menu);
  const int32_t levels[] = {12, 40, 999};
  std::memcpy(g.menu.packLevels, levels, sizeof levels);
  noteLevelReached(g.menu.progress, "Challenge", 5);
  noteLevelReached(g.menu.progress, "MushroomsOfTheDeepForest", 40);
  noteLevelReached(g.menu.progress, "AbcdefghijklmnopqrstuvwxyzABCDE", 998);
  g.menu.packPageShown = 1;
  g.menu.cursor = 1;
  if (frame == 1) {
    g.menu.practicePack = 2;
    g.menu.cursor = 0;
  }
}

// The Tutorial's practice page, "Practice Level 3" highlighted.
void practicePage(Game& g, int) {
  packPageWithProgress(g, 0);
  g.menu.practicePack = 0;
  g.menu.cursor = 3;
}

// The practice page of a twenty-level pack played to its end, "Practice Level 16" highlighted
// after sixteen presses of Down.
void practicePageScrolled(Game& g, int) {
  packPageWithProgress(g, 0);
  g.menu.packLevels[0] = 20;
  noteLevelReached(g.menu.progress, "Tutorial", 20);
  g.menu.practicePack = 0;
  g.menu.cursor = 0;
  for (int press = 0; press < 16; ++press) g.menu.moveCursor(1);
}

// The end of a practice run over a table of twelve results: its score shown, none highlighted.
void practiceScoreScreen(Game& g, int) {
  for (int i = 0; i < kHighScoreCount; ++i)
    g.highScores.entries[i] = i < 12 ? HighScoreEntry{50 - i, 20 - i, 12000 - 550 * i} : HighScoreEntry{};
  g.menu.practiceRun = 1;
  g.player(0).score = 4321;
  endRun(g.player(0), RunEndDeath);
  leaveRunEndScreen();
}

// The end-of-run screen: a random run's death by a purple mushroom, a new best; a pack complete,
// third in the table; a practice run's death by a strike; a death in a pack that missed the table;
// a pack with no maps.
void runEndScreen(Game& g, int frame) {
  inPlay(g, kSmallField);
  for (int i = 0; i < kHighScoreCount; ++i)
    g.highScores.entries[i] = i < 12 ? HighScoreEntry{50 - i, 20 - i, 12000 - 550 * i} : HighScoreEntry{};
  EntPlayer& p = g.player(0);
  const int32_t scores[] = {15000, 11000, 4321, 0, 0};
  p.score = scores[frame];
  g.levelNumber = frame == 0 ? 12 : 10;
  if (frame > 0) {
    g.levelSource = frame == 4 ? 0 : 1;
    g.packName = frame == 1 ? "Tutorial" : frame == 4 ? "Forest" : "Challenge";
  }
  g.menu.practiceRun = frame == 2;
  p.lifeLoss = frame == 0 ? LifeLossPurpleMushroom : frame == 2 ? LifeLossStrike : LifeLossUnknown;
  endRun(p, frame == 1 ? RunEndPackComplete : frame == 4 ? RunEndPackHasNoMaps : RunEndDeath);
}
#endif

// The three bonus levels a well leads to, as built from the fixed seed.
void bonusLevels(Game& g, int frame) {
  inPlay(g, {"", "", "", "", "", "........@"});
  std::srand(kSeed);
  g.bonusPending = 1;
  g.bonusKind = frame + 1;
  if (g.bonusKind == 3)
    buildMazeLevel();
  else
    buildRandomLevel();
}

struct Scene {
  const char* name;
  int frames;
  void (*build)(Game& g, int frame);
};

const Scene kScenes[] = {
    {"splash", 1, splash},
    {"menu_main", 5, mainMenu},
    {"menu_settings", 4, settingsPage},
#if MORVANE_HANDHELD
    {"menu_credits", 4, creditsPages},
#else
    // Desktops say under the page how to turn it.
    {"menu_credits_desktop", 4, creditsPages},
#endif
    {"menu_packs", 1, packPage},
    {"menu_packs_scrolled", 2, packPageScrolled},
    {"level_opening", 3, levelOpening},
    {"board_pieces", 2, boardPieces},
    {"mushrooms", 2, mushrooms},
    {"top_row_labels", 2, topRowLabels},
    {"butterflies", 1, butterflies},
    {"player", 1, playerLooks},
    {"hud", 2, hud},
    {"effects", 1, effects},
#if MORVANE_HANDHELD
    {"score_screen", 2, scoreScreen},
#else
    // Desktops say under the table how to go back.
    {"score_screen_desktop", 3, scoreScreen},
#endif
    {"bonus_levels", 3, bonusLevels},
#if !MORVANE_HANDHELD
    {"menu_packs_progress", 1, packPageWithProgress},
    {"menu_practice", 1, practicePage},
    {"menu_practice_scrolled", 1, practicePageScrolled},
    {"menu_packs_long_names", 2, packPageLongNames},
    {"score_screen_practice", 1, practiceScoreScreen},
    {"run_end", 5, runEndScreen},
#endif
};

bool regenerating() {
  const char* flag = std::getenv("MORVANE_REGENERATE_FRAMES");
  return flag && std::strcmp(flag, "1") == 0;
}

// Copies surface into sheet with its top-left corner at column left, in 8-bit RGB.
void copyInto(SDL_Surface* surface, Raster& sheet, int left) {
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r, g, b;
      readRGB(getPixel(surface, x, y), surface->format, &r, &g, &b);
      sheet.set(left + x, y, rgb(r, g, b));
    }
  }
}

class FrameTest : public GameTest {
 protected:
  void TearDown() override {
    extraPlayers.clear();
    GameTest::TearDown();
  }

  // A fresh game record from the fixed seed, the clock at kNow: past the splash, the menu open
  // on its main page, as after start-up.
  void freshGame() {
    extraPlayers.clear();
    game_.reset();
    std::memset(hintLines, 0, sizeof hintLines);
    firstSetupFlag = false;
    resetEntropyState();
    std::srand(kSeed);
    setFakeClock(kNow);
    game_ = std::make_unique<Game>();
    g().splashStart = -1;
  }

  Raster render(const Scene& scene) {
    Raster sheet(kScreenWidth * scene.frames, kScreenHeight, 0);
    for (int frame = 0; frame < scene.frames; ++frame) {
      freshGame();
      scene.build(g(), frame);
      renderFrame();
      copyInto(g().backBuffer, sheet, kScreenWidth * frame);
    }
    return sheet;
  }

  // Compares actual with the reference picture of name; on a mismatch writes actual and a
  // difference picture (differing pixels in magenta over a faded reference) and names them.
  void expectReference(const std::string& name, const Raster& actual) {
    const std::string reference = std::string(MORVANE_FRAMES) + "/" + name + ".png";
    std::string error;
    if (regenerating()) {
      ASSERT_TRUE(writePng(reference, actual, error)) << error;
      std::printf("rewrote %s\n", reference.c_str());
      return;
    }
    Raster expected;
    const bool read = readPng(reference, expected, error);
    const bool sameSize = read && expected.w == actual.w && expected.h == actual.h;
    Raster difference(actual.w, actual.h, 0);
    int differing = 0;
    for (int y = 0; y < actual.h; ++y) {
      for (int x = 0; x < actual.w; ++x) {
        const uint32_t was = sameSize ? expected.at(x, y) : 0;
        const bool same = sameSize && was == actual.at(x, y);
        differing += same ? 0 : 1;
        difference.set(x, y, same ? rgb(red(was) / 4, green(was) / 4, blue(was) / 4) : rgb(255, 0, 255));
      }
    }
    const std::string out = std::string(MORVANE_FRAMES_OUT) + "/" + name;
    if (differing == 0) {
      // Pictures of an earlier mismatch would only mislead.
      std::filesystem::remove(out + ".png");
      std::filesystem::remove(out + "-diff.png");
      return;
    }
    std::filesystem::create_directories(MORVANE_FRAMES_OUT);
    writePng(out + ".png", actual, error);
    writePng(out + "-diff.png", difference, error);
    const std::string why = !read       ? " (" + error + ")"
                            : !sameSize ? " (the reference is " + std::to_string(expected.w) + " x " + std::to_string(expected.h) + ")"
                                        : "";
    ADD_FAILURE() << "scene " << name << ": " << differing << " pixels differ from " << reference << why
                  << "\n  actual:     " << out << ".png\n  difference: " << out << "-diff.png";
  }
};

TEST_F(FrameTest, EverySceneMatchesItsReference) {
  for (const Scene& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    expectReference(scene.name, render(scene));
  }
}

#if !MORVANE_HANDHELD
// The desktop's drawn pointer at window scale 2, over the menu, on the enlarged screen.
TEST_F(FrameTest, DrawnPointerAtScaleTwoOverTheMenu) {
  freshGame();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  displayScale = 2;
  ASSERT_TRUE(openScreen());
  renderFrame();
  pointerMoved(300, 200);
  drawPointer(screen);
  Raster sheet(screen->w, screen->h, 0);
  copyInto(screen, sheet, 0);
  resetPointer();
  closeScreen();
  SDL_Quit();
  screen = nullptr;
  displayScale = 1;
  expectReference("pointer_scale2", sheet);
}
#endif

}  // namespace

// SPDX-License-Identifier: MIT
// Building and tearing down the game record: sprite loading in its fixed order, the grid's
// screen geometry, the random-run timers and player 0 on an empty field.
#include "core/game.h"

#include <cstdio>

#include "core/renderer.h"
#include "media/fif.h"
#include "media/pixels.h"
#include "util/random.h"

namespace {
// Not owning: the constructor sets it and the destructor clears it.
Game* currentGame = nullptr;

// The twelve images of a player set, in slot order.
const char* const kManFiles[] = {"pu", "pu1", "pu2", "pd", "pd1", "pd2", "pl", "pl1", "pl2", "pr", "pr1", "pr2"};
// The order differs from kManFiles: this set begins with the "ed" images and ends with "eu", while
// the player set begins with "pu".
const char* const kEvolvedFiles[] = {"ed", "ed1", "ed2", "el", "el1", "el2", "er", "er1", "er2", "eu", "eu1", "eu2"};
const char* const kButterflyFiles[] = {"bu1", "bu2", "bu3", "bd1", "bd2", "bd3",
                                       "bl1", "bl2", "bl3", "br1", "br2", "br3"};

// The path doubles as the look-up key, so images.find takes the same string that was loaded.
void addKeyed(ImageCache& images, const char* path) { images.add(path, path, 1); }
void addPlain(ImageCache& images, const char* path) { images.add(path, path, 0); }

// Adds folder/<name>.fif for each name, keyed by its own path.
void addSet(ImageCache& images, const char* folder, const char* const* names, int count) {
  char path[256];
  for (int i = 0; i < count; ++i) {
    std::snprintf(path, sizeof path, "%s/%s.fif", folder, names[i]);
    addKeyed(images, path);
  }
}
}  // namespace

// Dereferences without a check, so code that may run with no record has to ask haveGame() first.
Game& game() { return *currentGame; }
bool haveGame() { return currentGame != nullptr; }

Game::Game() {
  // Set before anything else in the body because helpers called below, such as
  // effects.prepareBlends, reach the record through game(). Member constructors have already run
  // by then and cannot rely on it.
  currentGame = this;
  loadFont(font);
  backBuffer = SDL_CreateRGBSurface(SDL_HWSURFACE, 320, 240, 16, 0, 0, 0, 0);
  loadSprites();
  // A separate load from the cached copy of the same file: this surface belongs to the record and
  // is freed in the destructor. The three pointers below are borrowed from the cache, so they are
  // looked up only after loadSprites has filled it.
  if (!loadFifImage("sprites/grid.fif", &gridImage)) gridImage = nullptr;
  moleGridImage = images.find("sprites/molegrid.fif");
  getReadyImage = images.find("sprites/getready.fif");
  goImage = images.find("sprites/go.fif");
  // Filled now rather than in the first frame that shows them.
  prepareVeil(backBuffer);
  effects.prepareBlends(backBuffer);

  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      grid[x][y].occupant = nullptr;
      // The last cell, (16, 10), lands at 8 + 18 * 16 = 296 and 22 + 18 * 10 = 202.
      grid[x][y].screenX = kFieldLeft + kCellPitch * x;
      grid[x][y].screenY = kFieldTop + kCellPitch * y;
    }
  }
  // Milliseconds, upper bound excluded: the first hat comes after 3 to 7 minutes, the first well
  // after 2 to 6.
  hatTimerInterval = randomRange(180000, 420000);
  wellTimerLast = 0;
  wellTimerInterval = randomRange(120000, 360000);
  addPlayer("Spaceman");
}

Game::~Game() {
  if (gridImage) SDL_FreeSurface(gridImage);
  if (backBuffer) SDL_FreeSurface(backBuffer);
  // Another record may have become current since; its pointer must survive this one's end.
  if (currentGame == this) currentGame = nullptr;
}

void Game::loadSprites() {
  const char* const backgrounds[] = {"sprites/grid.fif", "sprites/levelpacks.fif", "sprites/molegrid.fif",
                                     "sprites/sban.fif", "sprites/box2.fif",       "sprites/box1.fif"};
  for (const char* path : backgrounds) addPlain(images, path);
  const char* const mushroomsAndBanners[] = {"sprites/m1.fif", "sprites/m2.fif",       "sprites/m3.fif",
                                             "sprites/m4.fif", "sprites/m5.fif",       "sprites/m6.fif",
                                             "sprites/getready.fif", "sprites/go.fif"};
  for (const char* path : mushroomsAndBanners) addKeyed(images, path);

  // The default player set is read from sprites/man/ but found under names in sprites/.
  char path[256];
  char key[256];
  for (const char* name : kManFiles) {
    std::snprintf(path, sizeof path, "sprites/man/%s.fif", name);
    // For example, sprites/man/pu.fif is found as sprites/pu.fif, while the purple set keeps its
    // folder in the key.
    std::snprintf(key, sizeof key, "sprites/%s.fif", name);
    images.add(path, key, 1);
  }
  addSet(images, "sprites/purple", kManFiles, 12);
  addSet(images, "sprites/butterfly", kButterflyFiles, 12);
  addKeyed(images, "sprites/well.fif");
  addKeyed(images, "sprites/well2.fif");
  addSet(images, "sprites/evo", kEvolvedFiles, 12);
  addSet(images, "sprites/evop", kEvolvedFiles, 12);
  addPlain(images, "sprites/highscores.fif");
  addKeyed(images, "sprites/fail.fif");
  addPlain(images, "sprites/menu.fif");
  addKeyed(images, "sprites/cursor.fif");

  const char* const smoke[] = {"smoke1", "smoke2", "smoke3"};
  // These paths must match kSmokeFrames in the effect pool, which finds the images by name.
  addSet(images, "sprites/effects", smoke, 3);
  const char* const deathBurst[] = {"db1", "db2", "db3", "db4", "db5", "db6", "db7", "db8", "db9"};
  addSet(images, "sprites/effects", deathBurst, 9);
  const char* const hats[] = {"sc1", "sc2", "sc3", "nc1", "nc2", "nc3", "nc4", "mh1", "mh2", "mh3", "mh4",
                              "fz1", "fz2", "fz3", "fz4", "dv1", "dv2", "dv3", "dv4", "dh1", "dh2", "dh3", "dh4"};
  // The count is passed by hand and must follow the list: a larger one would read past the array.
  addSet(images, "sprites/hats", hats, 23);
  addKeyed(images, "sprites/stalk.fif");
  const char* const hit[] = {"bh1", "bh2", "bh3"};
  addSet(images, "sprites/effects", hit, 3);
  const char* const credits[] = {"sprites/c1.fif", "sprites/c2.fif", "sprites/c3.fif", "sprites/c4.fif"};
  for (const char* page : credits) addPlain(images, page);
}

void Game::addPlayer(const char* name) {
  if (playerCount >= kMaxPlayers) return;
  int32_t x, y;
  // Draws again until the cell is free, so at least one cell must be empty for the loop to end.
  do {
    x = randomRange(0, kGridColumns);
    y = randomRange(0, kGridRows);
  } while (cellAt(x, y).occupant != nullptr);
  // The position is set before setUpPlayer runs, and the cell points at the player only
  // afterwards.
  placeFromPool(players, playerCount, x, y, [name](EntPlayer& p) { p.setUpPlayer(name); });
}

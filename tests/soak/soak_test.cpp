// SPDX-License-Identifier: MIT
// The monkey soak: the real game driven headless by seeded random input through menus, random
// runs and level packs, its invariants checked after every tick; then the same over data folders
// damaged in a few typical ways (cut sprites, flipped sounds, missing folders, a garbage pack list).
// MORVANE_SOAK_TICKS and MORVANE_SOAK_SEED set the length and seed (scripts/soak.sh runs it long).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

#include "core/game.h"
#include "levels/hint.h"
#include "levels/run.h"
#include "media/sound.h"
#include "shell/display.h"
#include "shell/loop.h"
#include "shell/touch.h"
#include "soak/monkey.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

uint64_t envNumber(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 10) : fallback;
}

class SoakTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* folder : {"sprites", "sounds", "maps", "levelpacks.txt"}) copyData(folder);
  }
  void TearDown() override {
    stopGame();
    touchDevicePath = kTouchDevice;
    TempDirTest::TearDown();
  }
  void stopGame() {
    monkey_.reset();
    game_.reset();
    sound_.reset();
    closeScreen();
    SDL_Quit();
    screen = nullptr;
  }

  // Starts the game over the working directory's data as the program does, then lets the monkey
  // play ticks ticks. False with the reason in failure_ when an invariant broke.
  bool play(uint64_t ticks, uint32_t seed) {
    firstSetupFlag = true;
    std::memset(hintLines, 0, sizeof hintLines);
    sound_ = std::make_unique<SoundPlayer>();
    game_ = std::make_unique<Game>();
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !openScreen()) {
      failure_ = "no dummy screen";
      return false;
    }
    resetLoopState();
    applySystemPeriods(false);
    lastTickTime = lastRenderTime = 0;
    touchDevicePath = "touch";
    monkey_ = std::make_unique<Monkey>(seed, "touch");
    // Long runs report as they go and may be given a wall-clock budget (MORVANE_SOAK_SECONDS).
    const auto start = std::chrono::steady_clock::now();
    const uint64_t budget = envNumber("MORVANE_SOAK_SECONDS", 0);
    bool ok = true;
    for (uint64_t left = ticks; ok && left > 0;) {
      const uint64_t chunk = left < 50000 ? left : 50000;
      ok = monkey_->run(chunk);
      left -= chunk;
      report(seed);
      const auto spent = std::chrono::steady_clock::now() - start;
      if (budget && spent > std::chrono::seconds(budget)) break;
    }
    failure_ = monkey_->failure();
    return ok;
  }
  void report(uint32_t seed) {
    const MonkeyCounts& c = monkey_->counts();
    std::printf("seed %u: %llu ticks, %llu passes, %llu new games, %llu levels won, %llu deaths, %llu map-level ticks, "
                "%llu bonus levels (%llu red, %llu mole, %llu maze) over %llu ticks, %llu hats put on, "
                "%llu quit requests, %llu ticks in the menu, best score %d\n",
                seed, ull(c.ticks), ull(c.passes), ull(c.newGames), ull(c.levelsWon), ull(c.deaths), ull(c.mapRuns),
                ull(c.allBonusLevels()), ull(c.bonusLevels[1]),
                ull(c.bonusLevels[2]), ull(c.bonusLevels[3]), ull(c.bonusTicks), ull(c.hatsPutOn),
                ull(c.quitRequests), ull(c.menuTicks), static_cast<int>(c.bestScore));
    std::fflush(stdout);
  }
  static unsigned long long ull(uint64_t v) { return static_cast<unsigned long long>(v); }

  std::unique_ptr<SoundPlayer> sound_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Monkey> monkey_;
  std::string failure_;
};

TEST_F(SoakTest, TheMonkeyPlaysWithoutBreakingARule) {
  const uint32_t seed = static_cast<uint32_t>(envNumber("MORVANE_SOAK_SEED", 1));
  const uint64_t ticks = envNumber("MORVANE_SOAK_TICKS", 8000);
  EXPECT_TRUE(play(ticks, seed)) << failure_ << " (seed " << seed << ")";
  // A long run that never went down a well or wore a hat proved nothing about them.
  if (ticks >= 100000 && monkey_->counts().ticks == ticks) {
    const MonkeyCounts& c = monkey_->counts();
    EXPECT_GT(c.allBonusLevels(), 0u) << "no bonus level in " << ticks << " ticks";
    EXPECT_GT(c.hatsPutOn, 0u) << "no hat put on in " << ticks << " ticks";
  }
}

// Each damage is applied to every file of the data folder it names.
void cutToHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }
void flipBytes(const fs::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "r+b");
  if (!f) return;
  const long size = static_cast<long>(fs::file_size(file));
  for (long at = 7; at < size; at += 97) {
    std::fseek(f, at, SEEK_SET);
    const int c = std::fgetc(f);
    std::fseek(f, at, SEEK_SET);
    std::fputc(c ^ 0xa5, f);
  }
  std::fclose(f);
}
void damageFolder(const char* folder, void (*damage)(const fs::path&)) {
  if (!fs::exists(folder)) return;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) damage(entry.path());
}

TEST_F(SoakTest, DamagedDataFoldersStillPlay) {
  struct Case {
    const char* name;
    void (*apply)();
  };
  const Case cases[] = {
      {"sprites and maps cut to half", [] {
         damageFolder("sprites", cutToHalf);
         damageFolder("maps", cutToHalf);
       }},
      {"sounds and maps with flipped bytes, a garbage pack list", [] {
         damageFolder("sounds", flipBytes);
         damageFolder("maps", flipBytes);
         const char garbage[] = "\0\xff ../x a\0b ";
         std::FILE* f = std::fopen("levelpacks.txt", "wb");
         std::fwrite(garbage, 1, sizeof garbage - 1, f);
         std::fclose(f);
       }},
      {"no sprites, sounds, maps or pack list", [] {
         for (const char* folder : {"sprites", "sounds", "maps", "levelpacks.txt"}) fs::remove_all(folder);
       }},
      {"sprite side files left as directories, a garbage score table", [] {
         // A data folder the game has already run in holds real side files there.
         for (const char* side : {"sprites/m1.fif.un", "sprites/grid.fif.un"}) {
           fs::remove(side);
           fs::create_directories(side);
         }
         const char garbage[] = "\x8f\x90\x91 garbage 0x7fffffff";
         std::FILE* f = std::fopen("highscores.dat", "wb");
         std::fwrite(garbage, 1, sizeof garbage - 1, f);
         std::fclose(f);
       }},
  };
  uint32_t seed = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("sprites");
    fs::remove_all("sounds");
    fs::remove_all("maps");
    fs::remove("highscores.dat");
    for (const char* folder : {"sprites", "sounds", "maps", "levelpacks.txt"}) copyData(folder);
    c.apply();
    EXPECT_TRUE(play(300, ++seed)) << failure_;
    stopGame();
  }
}

}  // namespace

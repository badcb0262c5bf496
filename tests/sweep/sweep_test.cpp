// SPDX-License-Identifier: MIT
// Every shipped data file, cut short and with bytes flipped, through the reader the game uses for
// it: sprites and glyphs through the image loader, sounds through the sound player, maps through
// the map loader, the pack list and the score table through theirs. Nothing may crash, hang or
// upset the sanitizers, and the image loader's side file is always left empty. ./check runs a
// sample of offsets per file; MORVANE_SWEEP_ALL=1 (scripts/soak.sh sweep) runs every offset.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "frontend/level_packs.h"
#include "levels/map.h"
#include "media/fif.h"
#include "media/sound.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

class SweepTest : public GameTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameTest::SetUp();
    // Thousands of truncating rewrites: on a disk file system each one waits for the disk.
    char memoryDir[] = "/dev/shm/morvane-sweep-XXXXXX";
    if (access("/dev/shm", W_OK) == 0 && mkdtemp(memoryDir)) {
      memoryDir_ = memoryDir;
      fs::copy("sprites", memoryDir_ + "/sprites", fs::copy_options::recursive);
      fs::current_path(memoryDir_);
    }
    for (const char* folder : {"sounds", "maps", "levelpacks.txt"}) copyData(folder);
    sound_ = std::make_unique<SoundPlayer>();
    everyOffset_ = std::getenv("MORVANE_SWEEP_ALL") != nullptr;
  }
  void TearDown() override {
    sound_.reset();
    if (!memoryDir_.empty()) {
      fs::current_path(dir_);
      fs::remove_all(memoryDir_);
    }
    GameTest::TearDown();
  }

  // The offsets a file of size bytes is cut at and flipped at: all of them, or the edges, the
  // middle and a few seeded random ones.
  std::vector<size_t> offsets(size_t size) {
    std::set<size_t> at;
    if (everyOffset_) {
      for (size_t i = 0; i < size; ++i) at.insert(i);
    } else if (size > 0) {
      for (size_t i : {size_t(0), size_t(1), size_t(2), size_t(8), size / 2, size - 1})
        if (i < size) at.insert(i);
      std::uniform_int_distribution<size_t> any(0, size - 1);
      for (int i = 0; i < 6; ++i) at.insert(any(random_));
    }
    return {at.begin(), at.end()};
  }

  // Runs read over path cut at, and flipped at, each offset; the file is restored afterwards.
  void sweep(const std::string& path, const std::function<void()>& read) {
    const std::string original = readFile(path);
    std::uniform_int_distribution<int> mask(1, 255);
    for (size_t at : offsets(original.size())) {
      writeFile(path, original.substr(0, at));
      read();
      std::string flipped = original;
      flipped[at] = static_cast<char>(flipped[at] ^ mask(random_));
      writeFile(path, flipped);
      read();
      ++damaged_;
    }
    writeFile(path, original);
  }

  std::vector<std::string> filesUnder(const char* folder, const char* extension) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path().string());
    return files;
  }

  std::unique_ptr<SoundPlayer> sound_;
  std::string memoryDir_;
  std::mt19937 random_{14};
  bool everyOffset_ = false;
  size_t damaged_ = 0;
};

TEST_F(SweepTest, SpritesAndGlyphs) {
  const auto files = filesUnder("sprites", ".fif");
  ASSERT_GT(files.size(), 100u);
  for (const std::string& path : files) {
    sweep(path, [&] {
      SDL_Surface* surface = nullptr;
      if (loadFifImage(path.c_str(), &surface)) SDL_FreeSurface(surface);
      struct stat side {};
      ASSERT_TRUE(stat((path + ".un").c_str(), &side) != 0 || side.st_size == 0) << path;
    });
  }
  std::printf("%zu damaged copies of %zu image files\n", damaged_ * 2, files.size());
}

TEST_F(SweepTest, Sounds) {
  const auto files = filesUnder("sounds", ".wav");
  ASSERT_GT(files.size(), 10u);
  for (const std::string& path : files) sweep(path, [&] { sound_->play(path.c_str()); });
  std::printf("%zu damaged copies of %zu sound files\n", damaged_ * 2, files.size());
}

TEST_F(SweepTest, PackListMapsAndScoreTable) {
  sweep("levelpacks.txt", [&] { readPackList(g().menu); });
  // A score table as the game writes it, then damaged.
  for (int i = 1; i <= 20; ++i) g().highScores.offerScore(i * 100, i, i);
  if (fs::exists("highscores.dat")) sweep("highscores.dat", [&] { g().highScores.loadScores(); });
  if (fs::exists("maps")) {
    for (const std::string& path : filesUnder("maps", ".mrl")) {
      // "maps/<pack><n>.mrl": the loader finds the file from the pack name and level number.
      const std::string stem = fs::path(path).stem().string();
      const size_t digits = stem.find_last_not_of("0123456789") + 1;
      g().packName = stem.substr(0, digits);
      g().levelNumber = std::atoi(stem.c_str() + digits);
      sweep(path, [&] { loadMapLevel(); });
    }
  }
  std::printf("%zu damaged copies of the pack list, score table and maps\n", damaged_ * 2);
}

}  // namespace

// SPDX-License-Identifier: MIT
// Shared test fixtures: temporary working directories, the fake clock and fresh game records.
#include "support/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/hint.h"
#include "levels/run.h"
#include "util/clock.h"

namespace fs = std::filesystem;

// Gives a test its own folder as the working directory, so the relative paths used by the file
// helpers resolve inside it. GameTest stacks on TempDirTest: the folder and clock come first, then
// the run's globals and the sprites, then the Game; teardown goes backwards.
void TempDirTest::SetUp() {
  oldDir_ = fs::current_path().string();
  char templ[] = "/tmp/morvane-test-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  dir_ = templ;
  fs::current_path(dir_);
  setFakeClock(1000);
}

void TempDirTest::TearDown() {
  useRealClock();
  fs::current_path(oldDir_);
  // With an error code, remove_all reports a failed cleanup through ec instead of throwing out of
  // the teardown.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void TempDirTest::writeFile(const std::string& path, const std::string& bytes) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string TempDirTest::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void TempDirTest::copyData(const std::string& folder) {
  fs::path from = fs::path(MORVANE_DATA) / folder;
  // Data that was not generated is skipped quietly, so a test that needs it must check for itself.
  if (!fs::exists(from)) return;
  fs::copy(from, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void GameTest::SetUp() {
  TempDirTest::SetUp();
  // The run's globals start as they do when the program starts.
  firstSetupFlag = true;
  std::memset(hintLines, 0, sizeof hintLines);
  copyData("sprites");
  game_ = std::make_unique<Game>();
}

void GameTest::TearDown() {
  // The game record goes while its folder and the fake clock are still in place.
  game_.reset();
  TempDirTest::TearDown();
}

bool passRunEndScreen() {
#if MORVANE_HANDHELD
  return !game().runEnd.shown;
#else
  if (!game().runEnd.shown) return false;
  leaveRunEndScreen();
  return true;
#endif
}

SDL_Event zeroedEvent() {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  return e;
}

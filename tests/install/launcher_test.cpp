// SPDX-License-Identifier: MIT
// The installed launcher: it prepares the player's folder from the installed data on the first
// start, refreshes it when the installed data changes (keeping the player's scores and files),
// and runs the game there with the arguments it was given. A stand-in game records what it saw.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

// Consoles do not install; the launcher exists in desktop builds only.
#if !MORVANE_HANDHELD
namespace {
class LauncherTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    const std::string bin = dir_ + "/prefix/bin";
    data_ = bin + "/" + MORVANE_DATA_FROM_BIN;
    folder_ = dir_ + "/home/.local/share/morvane";
    fs::create_directories(bin);
    fs::copy_file(MORVANE_LAUNCHER, bin + "/morvane");
    ASSERT_EQ(chmod((bin + "/morvane").c_str(), 0755), 0);
    // The stand-in game notes its folder and arguments, and ends with a status of its own.
    const std::string game = bin + "/" + MORVANE_GAME_FROM_BIN;
    writeFile(game, "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"" + dir_ +
                        "/ran\"\nexit 5\n");
    ASSERT_EQ(chmod(game.c_str(), 0755), 0);
    install("levelpacks.txt", "forest\n");
    install("sprites/m1.fif", "first art");
    fs::create_directories(dir_ + "/home");
  }
  void install(const std::string& name, const std::string& bytes) { writeFile(data_ + "/" + name, bytes); }
  std::string mine(const std::string& name) { return readFile(folder_ + "/" + name); }

  // Runs the installed launcher with HOME in the test's folder; returns its exit status.
  int launch(const std::string& env = "") {
    const std::string cmd = "env -u XDG_DATA_HOME HOME=" + dir_ + "/home " + env + " " + dir_ +
                            "/prefix/bin/morvane --scale 2 'two words' >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string data_, folder_;
};
}  // namespace

TEST_F(LauncherTest, FirstStartCopiesTheDataAndRunsTheGameThereWithItsArguments) {
  EXPECT_EQ(launch(), 5);
  EXPECT_EQ(readFile("err.txt"), "");
  EXPECT_EQ(mine("levelpacks.txt"), "forest\n");
  EXPECT_EQ(mine("sprites/m1.fif"), "first art");
  EXPECT_EQ(readFile("ran"), folder_ + "\n[--scale]\n[2]\n[two words]\n");
}

TEST_F(LauncherTest, AnUpdatedInstallIsCopiedAgainButThePlayersScoresAndFilesStay) {
  ASSERT_EQ(launch(), 5);
  writeFile(folder_ + "/highscores.dat", "the player's table");
  writeFile(folder_ + "/maps/mine1.mrl", "a designer's level");
  writeFile(folder_ + "/levelpacks.txt", "forest mine\n");

  // The same install again: nothing is copied, so the player's edit stands.
  ASSERT_EQ(launch(), 5);
  EXPECT_EQ(mine("levelpacks.txt"), "forest mine\n");

  install("levelpacks.txt", "forest caves\n");
  install("sprites/m2.fif", "new art");
  install("highscores.dat", "a table that came with the install");
  ASSERT_EQ(launch(), 5);
  EXPECT_EQ(mine("levelpacks.txt"), "forest caves\n");
  EXPECT_EQ(mine("sprites/m2.fif"), "new art");
  EXPECT_EQ(mine("highscores.dat"), "the player's table");
  EXPECT_EQ(mine("maps/mine1.mrl"), "a designer's level");

  // A change of content that keeps every size is an update too.
  install("sprites/m1.fif", "FIRST ART");
  ASSERT_EQ(launch(), 5);
  EXPECT_EQ(mine("sprites/m1.fif"), "FIRST ART");
}

TEST_F(LauncherTest, TheFolderFollowsXdgDataHomeWhenItIsAnAbsolutePath) {
  ASSERT_EQ(launch("XDG_DATA_HOME=" + dir_ + "/xdg"), 5);
  EXPECT_EQ(readFile(dir_ + "/xdg/morvane/levelpacks.txt"), "forest\n");
  EXPECT_FALSE(fs::exists(folder_));
  // A relative one is not a valid setting and is ignored.
  ASSERT_EQ(launch("XDG_DATA_HOME=xdg"), 5);
  EXPECT_EQ(mine("levelpacks.txt"), "forest\n");
}

TEST_F(LauncherTest, AFolderThatCannotBeMadeEndsWithOneLineAndNoGame) {
  fs::remove_all(dir_ + "/home");
  writeFile(dir_ + "/home", "not a folder");
  EXPECT_EQ(launch(), 1);
  const std::string err = readFile("err.txt");
  EXPECT_EQ(err.rfind("morvane: ", 0), 0u) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  EXPECT_FALSE(fs::exists("ran"));
}
#endif

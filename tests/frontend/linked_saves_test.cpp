// SPDX-License-Identifier: MIT
// The files the game rewrites, kept behind links (a player's files in a synced folder): every save
// writes the file the link leads to, and the link stays a link.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "frontend/high_scores.h"
#include "frontend/menu.h"
#include "frontend/progress.h"
#include "frontend/settings.h"
#include "support/test_support.h"

namespace {
class LinkedSavesTest : public TempDirTest {};

TEST_F(LinkedSavesTest, ASaveThroughALinkWritesTheLinksTarget) {
  const char* const names[] = {"settings.txt", "progress.txt", "highscores.dat"};
  std::filesystem::create_directory("synced");
  for (const char* name : names) {
    writeFile(std::string("synced/") + name, "");
    ASSERT_EQ(symlink((std::string("synced/") + name).c_str(), name), 0);
  }
  ProgressTable progress;
  loadProgress(progress);
  noteLevelReached(progress, "Forest", 4);
  HighScoreTable scores;
  Menu menu;
  menu.colourBlind = 1;
  const bool saved[] = {saveSettings(menu), saveProgress(progress), scores.saveScores()};
  for (int i = 0; i < 3; ++i) {
    const std::string name = names[i];
    EXPECT_TRUE(saved[i]) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(name)) << name;
    EXPECT_NE(readFile("synced/" + name), "") << name;
  }
  EXPECT_NE(readFile("synced/settings.txt").find("colour-blind on"), std::string::npos);
  EXPECT_NE(readFile("synced/progress.txt").find("Forest 4"), std::string::npos);
}
}  // namespace

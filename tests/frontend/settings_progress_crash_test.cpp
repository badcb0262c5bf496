// SPDX-License-Identifier: MIT
// The settings and the pack progress survive being killed at any moment, as the score table does:
// a child saves over and over and is killed with SIGKILL at a random point; the file must then be
// complete, exactly as some save wrote it (what a save of its own content writes again), never cut.
#include <filesystem>
#include <string>

#include "frontend/menu.h"
#include "frontend/progress.h"
#include "frontend/settings.h"
#include "support/kill_trials.h"
#include "support/test_support.h"

namespace {
class FileCrashTest : public TempDirTest {};

TEST_F(FileCrashTest, AKilledSettingsSaveLeavesACompleteFile) {
  int changed = 0;
  std::string last;
  runKillTrials(
      [](int ready) {
        Menu menu;
        tellReady(ready);
        for (int k = 0;; ++k) {
          menu.soundOn = k & 1;
          menu.colourBlind = (k >> 1) & 1;
          menu.wizSystem = (k >> 2) & 1;
          saveSettings(menu);
        }
      },
      [&](int trial) {
        if (!std::filesystem::exists(kSettingsFile)) return;  // killed before the first save
        const std::string stored = readFile(kSettingsFile);
        Menu menu;
        loadSettings(menu);  // a console's menu starts with the defaults
        ASSERT_TRUE(saveSettings(menu));
        ASSERT_EQ(readFile(kSettingsFile), stored) << "trial " << trial << ": a cut or mixed file";
        changed += stored != last;
        last = stored;
      });
  EXPECT_GT(changed, crashTrialCount() / 10);
}

TEST_F(FileCrashTest, AKilledProgressSaveLeavesACompleteFileNeverOlder) {
  int last = 0, advanced = 0;
  runKillTrials(
      [](int ready) {
        ProgressTable table;
        loadProgress(table);
        tellReady(ready);
        for (int32_t level = levelReached(table, "Forest", 99999) + 1;; ++level) {
          noteLevelReached(table, "Forest", level);
          saveProgress(table);
        }
      },
      [&](int trial) {
        if (!std::filesystem::exists(kProgressFile)) return;  // killed before the first save
        const std::string stored = readFile(kProgressFile);
        ProgressTable table;
        loadProgress(table);
        ASSERT_TRUE(saveProgress(table));
        ASSERT_EQ(readFile(kProgressFile), stored) << "trial " << trial << ": a cut or mixed file";
        const int level = levelReached(table, "Forest", 99999);
        ASSERT_GE(level, last) << "trial " << trial << ": an older file came back";
        advanced += level > last;
        last = level;
      });
  EXPECT_GT(advanced, crashTrialCount() / 10);
}
}  // namespace

// SPDX-License-Identifier: MIT
// The settings file: desktop builds keep the three settings between runs in "settings.txt" and
// read a damaged file as the defaults; the handheld build starts with the defaults every time.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "frontend/menu.h"
#include "frontend/settings.h"
#include "shell/loop.h"
#include "support/test_support.h"

namespace {
constexpr bool kKeptOnDisk = !MORVANE_HANDHELD;

struct Settings {
  int sound;
  int colourBlind;
  int wiz;
};
constexpr Settings kDefaults = {1, 0, 0};

class SettingsTest : public TempDirTest {
 protected:
  void TearDown() override {
    applySystemPeriods(false);
    TempDirTest::TearDown();
  }
  // A menu built the way the game builds it, in the working directory.
  Menu& fresh() {
    menu_.emplace();
    return *menu_;
  }
  static Settings of(const Menu& m) { return {m.soundOn, m.colourBlind, m.wizSystem}; }
  std::optional<Menu> menu_;
};

void expectSettings(const Settings& got, const Settings& want) {
  EXPECT_EQ(got.sound, want.sound);
  EXPECT_EQ(got.colourBlind, want.colourBlind);
  EXPECT_EQ(got.wiz, want.wiz);
}
}  // namespace

TEST_F(SettingsTest, AFileIsReadLineByLineAndWhatIsDamagedKeepsItsDefault) {
  struct Case {
    const char* what;
    std::string text;
    Settings desktop;  // what a desktop build starts with; the handheld build always has the defaults
  };
  const Case cases[] = {
      {"as the game writes it", "# Morvane settings\nsound off\ncolour-blind on\nsystem wiz\n", {0, 1, 1}},
      {"empty", "", kDefaults},
      {"edited on another system: CR LF, no last line end, extra blanks",
       "sound off\r\n  colour-blind   on \r\nsystem wiz", {0, 1, 1}},
      {"the last line of a name wins", "sound off\nsound on\n", kDefaults},
      {"one damaged value among good lines", "sound of\ncolour-blind on\nsystem wiz\n", {1, 1, 1}},
      {"a word too many", "sound off please\nsystem wiz\n", {1, 0, 1}},
      {"names and values are lower case", "Sound off\nsystem WIZ\ncolour-blind ON\n", kDefaults},
      {"a name without a value", "sound\ncolour-blind\n", kDefaults},
      {"commented out", "# sound off\n#system wiz\n", kDefaults},
      {"unknown names", "volume 3\nsystem wiz\n", {1, 0, 1}},
      {"binary bytes, a NUL inside a line", std::string("sound off\0junk\n\xff\xfe\x01system wiz\n", 29),
       kDefaults},
      {"too large to be the game's", "sound off\n" + std::string(kMaxSettingsBytes, '#'), kDefaults},
      {"just small enough", "sound off\n#" + std::string(kMaxSettingsBytes - 12, '#') + "\n", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(kSettingsFile, c.text);
    expectSettings(of(fresh()), kKeptOnDisk ? c.desktop : kDefaults);
  }
}

TEST_F(SettingsTest, AMissingOrUnreadableFileMeansTheDefaults) {
  expectSettings(of(fresh()), kDefaults);
  ASSERT_EQ(mkdir(kSettingsFile, 0755), 0);  // opens, but reading fails
  expectSettings(of(fresh()), kDefaults);
}

namespace {
class SettingsMenuTest : public GameTest {
 protected:
  void TearDown() override {
    applySystemPeriods(false);
    GameTest::TearDown();
  }
  // Chooses item of the settings page.
  void choose(int item) {
    g().menu.settingsShown = 1;
    g().menu.cursor = item;
    g().menu.activate();
  }
};
}  // namespace

TEST_F(SettingsMenuTest, ChangesAreKeptForTheNextRunOnDesktopsOnly) {
  choose(0);
  choose(1);
  choose(2);
  EXPECT_EQ(access(kSettingsFile, F_OK) == 0, kKeptOnDisk);
  EXPECT_NE(access("settings.new", F_OK), 0);
  if (kKeptOnDisk) {
    EXPECT_EQ(readFile(kSettingsFile),
              "# Morvane settings, written by the game\nsound off\ncolour-blind on\nsystem wiz\n");
  }

  // The next run, with the loop's periods back at their start values.
  game_.reset();
  applySystemPeriods(false);
  game_ = std::make_unique<Game>();
  const Settings want = kKeptOnDisk ? Settings{0, 1, 1} : kDefaults;
  expectSettings({g().menu.soundOn, g().menu.colourBlind, g().menu.wizSystem}, want);
  EXPECT_EQ(tickPeriod, want.wiz ? 10u : 33u);
  EXPECT_EQ(renderPeriod, want.wiz ? 33u : 40u);

  // Turning a setting back is kept as well.
  choose(0);
  game_.reset();
  game_ = std::make_unique<Game>();
  EXPECT_EQ(g().menu.soundOn, 1);
}

#if !MORVANE_HANDHELD
// A save that cannot complete (a full disk, a place it cannot write) keeps the old file as it was.
TEST_F(SettingsMenuTest, ASaveThatCannotCompleteLeavesTheOldFile) {
  choose(0);
  const std::string before = readFile(kSettingsFile);
  ASSERT_EQ(symlink("/dev/full", "settings.new"), 0);
  choose(1);
  EXPECT_EQ(g().menu.colourBlind, 1);  // the setting itself still changes
  ASSERT_FALSE(std::filesystem::is_symlink(kSettingsFile));  // the failed file was not put in place
  EXPECT_EQ(readFile(kSettingsFile), before);
  EXPECT_NE(access("settings.new", F_OK), 0);
}
#endif

// SPDX-License-Identifier: MIT
// Start-up and exit: the command line, the real binary's messages and exit statuses when SDL or
// the video mode fails, and the exit handler handing over to the launcher from its folder.
#include <SDL.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/display.h"
#include "shell/launcher.h"
#include "shell/loop.h"
#include "shell/options.h"
#include "support/test_support.h"

namespace {

// Runs the game as a separate process, so a test sees just what a shell would: the exit status and
// what was written to stderr.
class StartupTest : public TempDirTest {
 protected:
  // Runs the game binary in the working directory; returns its exit status, stderr in err.
  int runBinary(const std::string& env, const std::string& args, std::string& err) {
    // The shell reads env as assignments placed before the command, so they hold for this one run
    // and leave the test process alone. It also splits args at spaces, so "--scale 9" arrives as
    // two arguments.
    const std::string cmd = env + " SDL_AUDIODRIVER=dummy " + MORVANE_GAME + " " + args + " 2>stderr.txt >/dev/null";
    const int raw = std::system(cmd.c_str());
    err = readFile("stderr.txt");
    // system() returns a wait status, not an exit status. -1 lies outside the 0 to 255 a process
    // can exit with, so it can't pass for an expected status.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

TEST(Options, TheCommandLineOfEachBuild) {
  constexpr bool desktop = MORVANE_HANDHELD == 0;
  // The fields after ok are compared only when ok is true; in refused rows they are filler. On a
  // handheld build, the rows whose ok is desktop turn into refusals.
  struct Case {
    std::vector<const char*> args;
    bool ok;
    int scale;
    bool fullscreen, busyLoop, help;
  };
  const Case cases[] = {
      {{}, true, 0, false, false, false},  // 0: no scale asked for
      {{"--scale", "1"}, true, 1, false, false, false},
      {{"--scale", "4"}, true, 4, false, false, false},
      {{"--scale", "0"}, false, 0, false, false, false},
      {{"--scale", "5"}, false, 0, false, false, false},
      {{"--scale", "2x"}, false, 0, false, false, false},
      {{"--scale", ""}, false, 0, false, false, false},
      {{"--scale", "+2"}, false, 0, false, false, false},
      {{"--scale"}, false, 0, false, false, false},
      {{"--scale=2"}, false, 0, false, false, false},
      {{"--scale", "2", "extra"}, false, 0, false, false, false},
      {{"--help"}, true, 0, false, false, true},
      {{"--scale", "3", "--help"}, true, 3, false, false, true},
      {{"--bogus", "--help"}, false, 0, false, false, false},
      // The desktop switches do not exist on the consoles.
      {{"--fullscreen"}, desktop, 0, true, false, false},
      {{"--busy-loop", "--scale", "2"}, desktop, 2, false, true, false},
      {{"--fullscreen", "--busy-loop"}, desktop, 0, true, true, false},
      {{"--Fullscreen"}, false, 0, false, false, false},
      {{"--record", "session.mvr", "--scale", "2"}, desktop, 2, false, false, false},
      {{"--record"}, false, 0, false, false, false},
      {{"--record", ""}, false, 0, false, false, false},
  };
  for (const Case& c : cases) {
    // No null pointer closes this argv, so parseOptions has only the count to tell it where the
    // arguments end.
    std::vector<char*> argv = {const_cast<char*>("morvane")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    Options out;
    // 7 is neither the default nor a scale the table accepts, so it shows both outcomes: an empty
    // command line must turn it into 0, and a refused one must leave it at 7.
    out.scale = 7;
    testing::internal::CaptureStderr();
    const bool ok = parseOptions(static_cast<int>(argv.size()), argv.data(), out);
    const std::string err = testing::internal::GetCapturedStderr();
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(out.scale, c.scale);
      EXPECT_EQ(out.fullscreen, c.fullscreen);
      EXPECT_EQ(out.busyLoop, c.busyLoop);
      EXPECT_EQ(out.help, c.help);
      EXPECT_EQ(err, "");
    } else {
      EXPECT_EQ(out.scale, 7) << "a refused command line leaves the options alone";
      EXPECT_NE(err.find("usage: morvane [--scale N]"), std::string::npos) << err;
    }
  }
}

#if !MORVANE_HANDHELD
// The rows sit on both sides of the limits: 320x240 passes, while one pixel less in either
// direction is refused, as is a height of 16385. The eleven-digit width is too big for a 32-bit
// int and must be refused, not wrapped.
TEST(Options, TheDisplaysSizeForFullscreen) {
  struct Case {
    const char* size;
    bool ok;
    int width, height;
  };
  const Case cases[] = {
      {"640x480", true, 640, 480},     {"1920x1080", true, 1920, 1080}, {"320x240", true, 320, 240},
      {"319x240", false, 0, 0},        {"320x239", false, 0, 0},        {"640x", false, 0, 0},
      {"x480", false, 0, 0},           {"640X480", false, 0, 0},        {"640x480x2", false, 0, 0},
      {"640 x480", false, 0, 0},       {"99999999999x480", false, 0, 0}, {"640x16385", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char* argv[] = {const_cast<char*>("morvane"), const_cast<char*>("--screen"), const_cast<char*>(c.size)};
    Options out;
    testing::internal::CaptureStderr();
    EXPECT_EQ(parseOptions(3, argv, out), c.ok);
    // The text is dropped, but the call is still needed: it ends the capture, and googletest
    // allows only one stderr capture at a time.
    testing::internal::GetCapturedStderr();
    if (c.ok) {
      EXPECT_EQ(out.screenWidth, c.width);
      EXPECT_EQ(out.screenHeight, c.height);
    }
  }
}
#endif

TEST_F(StartupTest, HelpListsEveryOptionOnItsOwnLineAndStartsNothing) {
  // An unusable video driver would fail with status 1 if SDL were started.
  const std::string cmd =
      std::string("SDL_VIDEODRIVER=nonexistent SDL_AUDIODRIVER=dummy ") + MORVANE_GAME + " --help >stdout.txt 2>stderr.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  const std::string out = readFile("stdout.txt");
  EXPECT_EQ(readFile("stderr.txt"), "");
  std::vector<std::string> options = {"--scale N", "--help"};
  // The list also sets the line count checked at the end: six options on the desktop make seven
  // lines, two on a handheld make three.
  if (MORVANE_HANDHELD == 0) options.insert(options.end(), {"--fullscreen", "--screen WxH", "--busy-loop", "--record FILE"});
  for (const std::string& option : options) {
    EXPECT_NE(out.find("[" + option + "]"), std::string::npos) << option << " missing from the synopsis:\n" << out;
    EXPECT_NE(out.find("\n  " + option + " "), std::string::npos) << option << " has no line of its own:\n" << out;
  }
  // The synopsis and one line per option, nothing else.
  EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '\n')), options.size() + 1) << out;
}

TEST_F(StartupTest, ABadCommandLineEndsWithUsageBeforeSdlStarts) {
  std::string err;
  // An unusable video driver would fail with status 1 if SDL were started.
  EXPECT_EQ(runBinary("SDL_VIDEODRIVER=nonexistent", "--scale 9", err), kUsageExitStatus);
  EXPECT_NE(err.find("usage: morvane"), std::string::npos) << err;
  // The SDL failure message begins with "Couldn't", so its absence, together with the usage
  // status, shows that the arguments were refused first.
  EXPECT_EQ(err.find("Couldn't"), std::string::npos) << err;
}

TEST_F(StartupTest, SdlThatCannotStartEndsWithStatusOne) {
  std::string err;
  EXPECT_EQ(runBinary("SDL_VIDEODRIVER=nonexistent", "", err), 1);
  // rfind with position 0 can match only at the very start, so nothing may be printed ahead of
  // this message.
  EXPECT_EQ(err.rfind("Couldn't initialize SDL: ", 0), 0u) << err;
  EXPECT_EQ(err.back(), '\n');
}

// The video mode refused: the message, status 2, and the exit handler still runs.
class RefusedModeTest : public TempDirTest {
 protected:
  // The base SetUp goes first because the launcher paths are built from dir_. The folder itself is
  // not created here, so a test has no launcher unless it makes one.
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The text given to SDL_SetError is what the tests expect to find at the end of the game's
    // message.
    setVideoMode = [](int, int, int, Uint32) -> SDL_Surface* {
      SDL_SetError("no such mode");
      return nullptr;
    };
    launcherDir_ = dir_ + "/gp2x";
    launcherPath_ = launcherDir_ + "/gp2xmenu";
    // The globals point into the fixture's own strings, which must therefore stay unchanged until
    // TearDown.
    launcherDir = launcherDir_.c_str();
    launcherPath = launcherPath_.c_str();
  }
  // Puts the globals back while the strings still exist; otherwise later tests in this process
  // would be left with dangling pointers and a video mode that always fails.
  void TearDown() override {
    setVideoMode = SDL_SetVideoMode;
    launcherDir = kLauncherDir;
    launcherPath = kLauncherPath;
    TempDirTest::TearDown();
  }
  std::string launcherDir_, launcherPath_;
};

// EXPECT_EXIT runs the statement in a child process, so std::exit and its handlers leave the test
// runner alive. The anchored pattern allows no other output, so a missing launcher must go
// unreported and status 2 must survive the handler.
TEST_F(RefusedModeTest, EndsWithStatusTwoWhenThereIsNoLauncher) {
  EXPECT_EXIT(std::exit(runGame()), testing::ExitedWithCode(2),
              "^Couldn't set 320x240x16 video mode: no such mode\n$");
}

TEST_F(RefusedModeTest, ExitHandlerExecutesTheLauncherFromItsFolder) {
  ASSERT_EQ(mkdir(launcherDir_.c_str(), 0755), 0);
  // The launcher notes where it runs and with which arguments, and ends with a status of its own.
  writeFile(launcherPath_, "#!/bin/sh\npwd > \"" + dir_ + "/launched\"\necho \"$0 $#\" >> \"" + dir_ +
                               "/launched\"\nexit 7\n");
  // The script can't be executed without the execute bit.
  ASSERT_EQ(chmod(launcherPath_.c_str(), 0755), 0);
  // Status 7 can come only from the script: it replaces the game's process, so its status takes
  // the place of the 2 seen without a launcher.
  EXPECT_EXIT(std::exit(runGame()), testing::ExitedWithCode(7), "Couldn't set 320x240x16 video mode");
  // The first line is the folder the script ran in; the second is the path it was started by and
  // its argument count, 0.
  EXPECT_EQ(readFile(dir_ + "/launched"), launcherDir_ + "\n" + launcherPath_ + " 0\n");
}

}  // namespace

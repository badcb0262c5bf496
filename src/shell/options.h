// SPDX-License-Identifier: MIT
// The command line: "--scale N" (1..4) and "--help"; desktop builds add "--fullscreen",
// "--screen WxH", "--busy-loop" and "--record FILE". Read before SDL starts, so a bad command line
// never opens a window.
#pragma once

struct Options {
  int scale = 0;  // 0 when not given: desktops fit the window to the screen, the consoles use 1
  bool fullscreen = false;  // desktop builds only
  int screenWidth = 0;      // desktop builds only: the display's size, 0 when not given
  int screenHeight = 0;
  bool busyLoop = false;    // desktop builds only: poll without pausing, as on the consoles
  const char* recordPath = nullptr;  // desktop builds only: where the session's replay goes at quit
  bool help = false;
};

// Parses argv into out. False, with the problem and the usage on standard error, for anything it
// does not know: an unknown argument, a missing scale, or a scale that is not a whole number from
// 1 to 4, a screen size that is not two whole numbers from 320 x 240 to 16384 x 16384. "--help" sets out.help (the caller prints the help instead of starting).
bool parseOptions(int argc, char** argv, Options& out);
// Prints the usage, the options one per line, to standard output (for --help).
void printHelp();

// The largest display side --screen takes.
constexpr int kMaxScreenSide = 16384;

// Exit status for a bad command line (EX_USAGE).
constexpr int kUsageExitStatus = 64;

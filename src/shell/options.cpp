// SPDX-License-Identifier: MIT
// Command-line parsing for the game binary: the window scale and, on desktops, fullscreen and the
// polling loop. Everything else is refused with a usage message, so a typo never starts the game
// with a surprise setting.
#include "shell/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/display.h"

namespace {
// The synopsis, then one line per option.
const char* const kUsage =
#if MORVANE_HANDHELD
    "usage: morvane [--scale N] [--help]\n"
#else
    "usage: morvane [--scale N] [--fullscreen] [--screen WxH] [--busy-loop] [--record FILE] [--help]\n"
#endif
#if MORVANE_HANDHELD
    "  --scale N      show the 320x240 screen N times larger, N from 1 to 4 (default 1)\n"
#else
    "  --scale N      show the 320x240 screen N times larger, N from 1 to 4 (default: to fit the screen)\n"
    "  --fullscreen   start in fullscreen (F11 switches while playing)\n"
    "  --screen WxH   the display's size in pixels, for fullscreen (default: as the system says)\n"
    "  --busy-loop    poll without pausing between frames, as on the consoles (uses a whole core)\n"
    "  --record FILE  write a replay of everything from start-up to quit into FILE\n"
#endif
    "  --help         print this help and exit\n";
static_assert(kMaxDisplayScale == 4, "the usage text names the largest scale");

void printUsage(const char* problem, const char* argument) {
  std::fprintf(stderr, "morvane: %s%s%s\n", problem, argument ? ": " : "", argument ? argument : "");
  std::fputs(kUsage, stderr);
}

// A whole decimal number from lo to hi, with nothing after it; end, when given, takes where it
// stopped instead (for "WxH").
bool parseWhole(const char* text, long lo, long hi, long& value, const char** end = nullptr) {
  // strtol alone would also take " 2" and "+2".
  if (!text || *text < '0' || *text > '9') return false;
  char* stop = nullptr;
  value = std::strtol(text, &stop, 10);
  if (end) *end = stop;
  return (end || *stop == '\0') && value >= lo && value <= hi;
}

#if !MORVANE_HANDHELD
// "WxH", each side a whole number, at least the game's own screen.
bool parseScreen(const char* text, int& width, int& height) {
  long w = 0, h = 0;
  const char* rest = nullptr;
  if (!parseWhole(text, kScreenWidth, kMaxScreenSide, w, &rest) || *rest != 'x') return false;
  if (!parseWhole(rest + 1, kScreenHeight, kMaxScreenSide, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
#endif

// The switches without a value; false for an argument that is none of them.
bool parseSwitch(const char* arg, Options& parsed) {
  if (std::strcmp(arg, "--help") == 0) {
    parsed.help = true;
    return true;
  }
#if !MORVANE_HANDHELD
  if (std::strcmp(arg, "--fullscreen") == 0) {
    parsed.fullscreen = true;
    return true;
  }
  if (std::strcmp(arg, "--busy-loop") == 0) {
    parsed.busyLoop = true;
    return true;
  }
#endif
  return false;
}
}  // namespace

void printHelp() { std::fputs(kUsage, stdout); }

bool parseOptions(int argc, char** argv, Options& out) {
  Options parsed;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0) {
      if (i + 1 >= argc) {
        printUsage("--scale needs a number", nullptr);
        return false;
      }
      long scale = 0;
      if (!parseWhole(argv[i + 1], 1, kMaxDisplayScale, scale)) {
        printUsage("the scale must be a whole number from 1 to 4", argv[i + 1]);
        return false;
      }
      parsed.scale = static_cast<int>(scale);
      ++i;
#if !MORVANE_HANDHELD
    } else if (std::strcmp(argv[i], "--screen") == 0) {
      if (i + 1 >= argc || !parseScreen(argv[i + 1], parsed.screenWidth, parsed.screenHeight)) {
        printUsage("--screen needs a size such as 640x480, at least 320x240", i + 1 < argc ? argv[i + 1] : nullptr);
        return false;
      }
      ++i;
    } else if (std::strcmp(argv[i], "--record") == 0) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        printUsage("--record needs a file name", nullptr);
        return false;
      }
      parsed.recordPath = argv[i + 1];
      ++i;
#endif
    } else if (!parseSwitch(argv[i], parsed)) {
      printUsage("unknown argument", argv[i]);
      return false;
    }
  }
  out = parsed;
  return true;
}

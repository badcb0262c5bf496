// Command-line parsing for the game binary: only the window scale can be chosen. Everything else
// is refused with a usage message, so a typo never starts the game with a surprise setting.
#include "shell/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/display.h"

namespace {
void printUsage(const char* problem, const char* argument) {
  std::fprintf(stderr, "morvane: %s%s%s\n", problem, argument ? ": " : "", argument ? argument : "");
  std::fprintf(stderr,
               "usage: morvane [--scale N]\n"
               "  --scale N   show the 320x240 screen N times larger, N from 1 to %d (default 1)\n",
               kMaxDisplayScale);
}

// A whole decimal number from 1 to the largest scale, with nothing after it.
bool parseScale(const char* text, int& scale) {
  // strtol alone would also take " 2" and "+2".
  if (!text || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > kMaxDisplayScale) return false;
  scale = static_cast<int>(value);
  return true;
}
}  // namespace

bool parseOptions(int argc, char** argv, Options& out) {
  Options parsed;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0) {
      if (i + 1 >= argc) {
        printUsage("--scale needs a number", nullptr);
        return false;
      }
      if (!parseScale(argv[i + 1], parsed.scale)) {
        printUsage("the scale must be a whole number from 1 to 4", argv[i + 1]);
        return false;
      }
      ++i;
    } else {
      printUsage("unknown argument", argv[i]);
      return false;
    }
  }
  out = parsed;
  return true;
}

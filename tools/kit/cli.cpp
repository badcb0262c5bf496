// SPDX-License-Identifier: MIT
// The kit's command-line conventions: help, one-line errors, whole-number arguments.
#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/safe_file.h"

// The printing helpers return the exit status for a command to pass on (0 for help, 1 for a
// failure, 2 for wrong arguments), while the checks answer true or false.
bool wantsHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  return false;
}

int showHelp(const Help& help) {
  std::printf("usage: morvane-kit %s\n%s\n", help.synopsis, help.details);
  return 0;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "morvane-kit: %s\n", message.c_str());
  return 1;
}

bool outputIsInput(const std::string& in, const std::string& out) {
  if (!sameFile(in.c_str(), out.c_str())) return false;
  fail(out + ": the output must not be the input");
  return true;
}

int usageError(const Help& help) {
  std::fprintf(stderr, "usage: morvane-kit %s\n", help.synopsis);
  return 2;
}

bool parseCount(const char* text, int first, int last, int* value) {
  char* end = nullptr;
  // strtol reports overflow through errno and does not clear it on success, so a stale value would
  // reject a good number.
  errno = 0;
  long v = std::strtol(text, &end, 10);
  // The range is tested on the long, before the cast to int can cut it down; on failure *value
  // stays untouched.
  if (end == text || *end != '\0' || errno != 0 || v < first || v > last) return false;
  *value = static_cast<int>(v);
  return true;
}

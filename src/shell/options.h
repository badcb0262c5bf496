// The command line: "--scale N" (1..4) and nothing else. Read before SDL starts, so a bad command
// line never opens a window.
#pragma once

struct Options {
  int scale = 1;
};

// Parses argv into out. False, with the usage message on standard error, for anything it does not
// know: an unknown argument, a missing scale, or a scale that is not a whole number from 1 to 4.
bool parseOptions(int argc, char** argv, Options& out);

// Exit status for a bad command line (EX_USAGE).
constexpr int kUsageExitStatus = 64;

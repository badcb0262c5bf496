// The command line: "--scale N" (1..4). Anything else is a usage error.
#pragma once

struct Options {
  int scale = 1;
};

// Parses argv into out. False, with a message on standard error, for anything it does not know.
bool parseOptions(int argc, char** argv, Options& out);

// Exit status for a bad command line.
constexpr int kUsageExitStatus = 64;

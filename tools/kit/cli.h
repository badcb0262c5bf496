// SPDX-License-Identifier: MIT
// The kit's command-line conventions, shared by every command: help texts, one-line errors and
// their exit statuses, and whole-number arguments.
#pragma once
#include <string>

// A command's help: its synopsis line, then lines that explain it.
struct Help {
  const char* synopsis;
  const char* details;
};

// True when any argument after the program name is --help or -h.
bool wantsHelp(int argc, char** argv);
// Prints the help on standard output; returns status 0.
int showHelp(const Help& help);
// Prints "morvane-kit: message" on standard error; returns status 1.
int fail(const std::string& message);
// True, after printing "morvane-kit: OUT: the output must not be the input", when out names the
// file in does, however it is spelled (another path to it, a link, a hard link).
bool outputIsInput(const std::string& in, const std::string& out);
// Wrong arguments get the synopsis alone, on one line of standard error; returns status 2.
int usageError(const Help& help);
// A whole number from first to last, with nothing after it; false for "", "2x" or out of range.
bool parseCount(const char* text, int first, int last, int* value);

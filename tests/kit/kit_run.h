// SPDX-License-Identifier: MIT
// Runs the built morvane-kit as a black box, as level designers and scripts do, on map texts
// written in code.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

struct KitRun {
  int status;
  std::string output;
};

// Runs the kit with the given arguments, capturing standard output and, unless errors redirects
// it elsewhere ("2>errors.txt"), standard error with it.
inline KitRun kit(const std::string& args, const std::string& errors = "2>&1") {
  KitRun run{-1, ""};
  FILE* p = popen((std::string(MORVANE_KIT) + " " + args + " " + errors).c_str(), "r");
  if (!p) return run;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  int st = pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return run;
}

// The cell codes of a 17 x 11 map, column by column: all empty but the given (x, y) codes.
inline std::string mapText(const std::vector<std::vector<int>>& cells) {
  std::vector<int> codes(187, 16);
  for (const std::vector<int>& c : cells) codes[static_cast<size_t>(c[0] * 11 + c[1])] = c[2];
  std::string text;
  for (int code : codes) text += std::to_string(code) + " ";
  return text + "\n";
}

// A map whose search runs past a million states within seconds: crates on an open field and the
// only red mushroom in the corner behind crates two deep, which no push can ever move.
inline std::string wideSearchMap() {
  return mapText({{0, 0, 3}, {3, 3, 0}, {5, 5, 0}, {7, 3, 0}, {9, 6, 0}, {11, 4, 0}, {13, 7, 0},
                  {16, 10, 6}, {15, 10, 0}, {14, 10, 0}, {16, 9, 0}, {16, 8, 0}});
}

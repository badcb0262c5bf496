// Runs the built morvane-kit as a black box, as level designers and scripts do.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct KitRun {
  int status;
  std::string output;
};

// Runs the kit with the given arguments, capturing standard output and error together.
inline KitRun kit(const std::string& args) {
  KitRun run{-1, ""};
  FILE* p = popen((std::string(MORVANE_KIT) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return run;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  int st = pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return run;
}

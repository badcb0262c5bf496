// Replacing a file whole through a flushed file beside it and a rename.
#include "util/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#if MORVANE_WEB
#include <emscripten.h>
#endif

namespace {
// Makes a finished rename of path survive a power cut as well; a failure here loses nothing. The
// files the game rewrites all live in its working folder. In a page that folder is in memory, so
// the page copies the file into the browser's storage instead, which outlives a reload.
void makeDurable(const char* path) {
#if MORVANE_WEB
  EM_ASM({ if (Module.keepFile) Module.keepFile(UTF8ToString($0)); }, path);
#else
  (void)path;
  int dir = open(".", O_RDONLY);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
#endif
}
}  // namespace

bool closeSynced(FILE* file) {
  bool ok = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

bool finishReplacement(const char* newPath, const char* path, bool written) {
  if (written && std::rename(newPath, path) == 0) {
    makeDurable(path);
    return true;
  }
  std::remove(newPath);
  return false;
}

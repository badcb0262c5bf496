// Replacing a file whole through a flushed file beside it and a rename.
#include "util/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {
// Makes a finished rename survive a power cut as well; a failure here loses nothing. The files
// the game rewrites all live in its working folder.
void syncWorkingDirectory() {
  int dir = open(".", O_RDONLY);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}
}  // namespace

bool closeSynced(FILE* file) {
  bool ok = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

bool finishReplacement(const char* newPath, const char* path, bool written) {
  if (written && std::rename(newPath, path) == 0) {
    syncWorkingDirectory();
    return true;
  }
  std::remove(newPath);
  return false;
}

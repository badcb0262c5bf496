// The scrambled-file routines: the XOR copy (checked, and flushed to the disk when asked) and the
// blanking of the plain working copy.
#include "levels/scramble.h"

#include <unistd.h>

#include <cstdio>

bool scrambleCopyChecked(const char* sourcePath, const char* destPath, int32_t key, bool syncToDisk) {
  FILE* source = std::fopen(sourcePath, "rb");
  FILE* dest = std::fopen(destPath, "wb");
  if (!source || !dest) {
    if (source) std::fclose(source);
    if (dest) std::fclose(dest);
    return false;
  }
  const unsigned char mask = static_cast<unsigned char>(key & 0xFF);
  unsigned char buffer[4096];
  bool ok = true;
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, source)) > 0) {
    for (size_t i = 0; i < got; ++i) buffer[i] ^= mask;
    if (std::fwrite(buffer, 1, got, dest) != got) {
      ok = false;
      break;
    }
  }
  if (std::ferror(source)) ok = false;
  if (std::fflush(dest) != 0) ok = false;
  if (ok && syncToDisk && fsync(fileno(dest)) != 0) ok = false;
  if (std::fclose(dest) != 0) ok = false;
  std::fclose(source);
  return ok;
}

bool scrambleCopy(const char* sourcePath, const char* destPath, int32_t key) {
  return scrambleCopyChecked(sourcePath, destPath, key, false);
}

void blankFile(const char* path) {
  if (FILE* file = std::fopen(path, "wb")) std::fclose(file);
}

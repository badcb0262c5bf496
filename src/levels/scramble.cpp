// SPDX-License-Identifier: MIT
// The scrambled-file routines: the XOR of bytes in memory, the checked file copy (into the working
// copy, or a private file where the game's folder cannot be written) and the blanking of the plain
// working copy.
#include "levels/scramble.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void scrambleBytes(void* data, size_t size, int32_t key) {
  const unsigned char mask = static_cast<unsigned char>(key & 0xFF);
  unsigned char* bytes = static_cast<unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) bytes[i] ^= mask;
}

bool scrambleCopy(const char* sourcePath, const char* destPath, int32_t key) {
  FILE* source = std::fopen(sourcePath, "rb");
  FILE* dest = std::fopen(destPath, "wb");
  if (!source || !dest) {
    if (source) std::fclose(source);
    if (dest) std::fclose(dest);
    return false;
  }
  unsigned char buffer[4096];
  bool ok = true;
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, source)) > 0) {
    scrambleBytes(buffer, got, key);
    if (std::fwrite(buffer, 1, got, dest) != got) {
      ok = false;
      break;
    }
  }
  if (std::ferror(source)) ok = false;
  if (std::fclose(dest) != 0) ok = false;
  std::fclose(source);
  return ok;
}

bool scrambleCopyToPrivateFile(const char* sourcePath, int32_t key, char (&privatePath)[PATH_MAX]) {
  const char* folder = std::getenv("TMPDIR");
  if (!folder || !*folder) folder = "/tmp";
  const int length = std::snprintf(privatePath, sizeof privatePath, "%s/morvane-XXXXXX", folder);
  if (length < 0 || length >= static_cast<int>(sizeof privatePath)) return false;
  const int fd = mkstemp(privatePath);
  if (fd < 0) return false;
  close(fd);
  if (scrambleCopy(sourcePath, privatePath, key)) return true;
  std::remove(privatePath);
  return false;
}

void blankFile(const char* path) {
  if (FILE* file = std::fopen(path, "wb")) std::fclose(file);
}

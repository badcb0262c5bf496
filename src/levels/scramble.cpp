// SPDX-License-Identifier: MIT
// The scrambled-file routines: the XOR of bytes in memory, the checked file copy and the blanking
// of the plain working copy.
#include "levels/scramble.h"

#include <cstdio>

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

void blankFile(const char* path) {
  if (FILE* file = std::fopen(path, "wb")) std::fclose(file);
}

// SPDX-License-Identifier: MIT
// Replacing a file whole through a flushed file beside it and a rename.
#include "util/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#if MORVANE_WEB
#include <emscripten.h>
#endif

namespace {
// As many links in a row as the system itself follows before it gives up.
constexpr int kLongestLinkChain = 40;

// Copies text into out (PATH_MAX bytes); false when it does not fit.
bool copyPath(char* out, const char* text) {
  const size_t length = std::strlen(text);
  if (length >= PATH_MAX) return false;
  std::memcpy(out, text, length + 1);
  return true;
}

// The length of path's folder part, its last '/' included; 0 for a plain name.
size_t folderLength(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? static_cast<size_t>(slash - path) + 1 : 0;
}

// Follows path's symbolic links, in place, to the file they lead to (which need not exist yet). A
// relative link is read from its own folder. False when a link cannot be followed within the
// system's chain limit or the path grows too long.
bool followLinks(char* path) {
  for (int hop = 0; hop < kLongestLinkChain; ++hop) {
    char link[PATH_MAX];
    const ssize_t n = readlink(path, link, sizeof link - 1);
    if (n < 0) return true;  // not a link: this is the file
    link[n] = '\0';
    const size_t keep = link[0] == '/' ? 0 : folderLength(path);
    if (keep + static_cast<size_t>(n) >= PATH_MAX) return false;
    std::memcpy(path + keep, link, static_cast<size_t>(n) + 1);
  }
  return false;
}

#if MORVANE_WEB
// A page keeps the game's files in memory: it copies each one replaced into the browser's storage,
// which outlives a reload, and drops each one removed from it (web/storage.js). The page is told
// the file's whole path, so that files written in a scratch folder (a watched replay's) are not
// taken for the player's.
void tellPage(const char* path, bool kept) {
  char whole[PATH_MAX];
  if (path[0] == '/') {
    if (!copyPath(whole, path)) return;
  } else {
    if (!getcwd(whole, sizeof whole)) return;
    const size_t length = std::strlen(whole);
    if (length + 1 + std::strlen(path) >= PATH_MAX) return;
    whole[length] = '/';
    std::strcpy(whole + length + 1, path);
  }
  EM_ASM(
      {
        var hook = $1 ? Module.keepFile : Module.dropFile;
        if (hook) hook(UTF8ToString($0));
      },
      whole, kept ? 1 : 0);
}
#endif

// Makes a finished rename of path survive a power cut as well, by syncing the folder that holds it;
// a failure here loses nothing. In a page the file is copied to the browser's storage instead.
void makeDurable(const char* path) {
#if MORVANE_WEB
  tellPage(path, true);
#else
  char folder[PATH_MAX] = ".";
  if (const size_t length = folderLength(path)) {
    std::memcpy(folder, path, length);
    folder[length] = '\0';
  }
  const int dir = open(folder, O_RDONLY | O_DIRECTORY);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
#endif
}

// Flushes the file named path to the disk (a writer closed it by itself). False when it cannot.
bool syncByName(const char* path) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}
}  // namespace

bool beginReplacement(const char* path, const char* newName, Replacement& r) {
  r.file = nullptr;
  if (!copyPath(r.target, path) || !followLinks(r.target)) return false;
  const size_t folder = folderLength(r.target);
  const char* name = newName ? newName : r.target + folder;
  const char* tail = newName ? "" : ".new";
  if (folder + std::strlen(name) + std::strlen(tail) >= PATH_MAX) return false;
  std::memcpy(r.fresh, r.target, folder);
  std::strcpy(r.fresh + folder, name);
  std::strcat(r.fresh, tail);
  // A new file takes the old one's permissions, as writing it in place would have kept them.
  struct stat old;
  const mode_t mode = stat(r.target, &old) == 0 ? old.st_mode & 07777 : 0666;
  const int fd = open(r.fresh, O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0) return false;
  r.file = fdopen(fd, "wb");
  if (!r.file) close(fd);
  return r.file != nullptr;
}

bool endReplacement(Replacement& r, bool written) {
  bool synced;
  if (r.file) {
    synced = std::fflush(r.file) == 0 && fsync(fileno(r.file)) == 0;
    if (std::fclose(r.file) != 0) synced = false;
    r.file = nullptr;
  } else {
    synced = written && syncByName(r.fresh);
  }
  if (written && synced && std::rename(r.fresh, r.target) == 0) {
    makeDurable(r.target);
    return true;
  }
  std::remove(r.fresh);
  return false;
}

bool replaceFile(const char* path, const void* data, size_t size) {
  Replacement r;
  if (!beginReplacement(path, nullptr, r)) return false;
  const bool written = std::fwrite(data, 1, size, r.file) == size;
  return endReplacement(r, written);
}

bool removeKeptFile(const char* path) {
  if (std::remove(path) != 0) return false;
#if MORVANE_WEB
  tellPage(path, false);
#endif
  return true;
}

bool sameFile(const char* a, const char* b) {
  struct stat first, second;
  return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// SPDX-License-Identifier: MIT
// Files the game and the kit rewrite are replaced whole: the new content is written to a file
// beside the old one, flushed to the disk and renamed over it, so a crash, a power cut or a full
// disk leaves either the old content or the new one, never a mixture. A name that is a symbolic
// link keeps its link: the file it leads to is the one replaced.
#pragma once
#include <sys/types.h>

#include <climits>
#include <cstddef>
#include <cstdio>

// One replacement under way: the file a name leads to and the new file written beside it.
struct Replacement {
  char target[PATH_MAX];
  char fresh[PATH_MAX];
  FILE* file = nullptr;
};

// Starts replacing path: follows path's links to the file they lead to and opens the new file
// newName (a plain file name, such as "settings.new"; null for that file's own name followed by
// ".new") in that file's folder for writing. False, with nothing made, when it cannot be opened.
bool beginReplacement(const char* path, const char* newName, Replacement& r);
// Ends a replacement begun by beginReplacement. Closes r.file (a writer that wrote r.fresh by its
// own name may have closed it and set it null), flushing the new file to the disk; with written
// true and that done, renames it over the target and makes the rename durable by syncing the
// target's folder. Otherwise, or when the rename fails, removes the new file. True when the target
// now holds the new content; false leaves it as it was.
bool endReplacement(Replacement& r, bool written);
// Replaces path through a writer that writes a file by its name: write(freshPath) returns true
// when it wrote the whole new content there. newName as beginReplacement's. True when path now
// holds it; false leaves path as it was.
template <typename Write>
bool replaceByName(const char* path, const char* newName, Write write) {
  Replacement r;
  if (!beginReplacement(path, newName, r)) return false;
  std::fclose(r.file);
  r.file = nullptr;
  return endReplacement(r, write(static_cast<const char*>(r.fresh)));
}
// Replaces path whole with size bytes of data, through the new file "NAME.new" beside the file it
// leads to (NAME being that file's name). False, with the old file as it was, when it cannot.
bool replaceFile(const char* path, const void* data, size_t size);

// Removes a file the game keeps (a replay whose entry left the table); in a page, the copy in
// the browser's storage goes too. False when there was none to remove.
bool removeKeptFile(const char* path);

// True when a and b name the same existing file (one device and inode), whatever the spelling,
// links followed; false when either is missing.
bool sameFile(const char* a, const char* b);

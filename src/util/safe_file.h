// Files the game rewrites are replaced whole: the new content is written to a file beside the old
// one, flushed to the disk and renamed over it, so a crash, a power cut or a full disk leaves
// either the old content or the new one, never a mixture. Used by the score table and the
// settings file.
#pragma once
#include <cstdio>

// Flushes file to the disk and closes it. False when the flush, the sync or the close failed;
// the file is closed either way.
bool closeSynced(FILE* file);
// Ends a replacement. With written true (newPath is complete and on the disk), renames newPath
// over path and makes the rename itself durable. Otherwise, or when the rename fails, removes
// newPath. True when path now holds the new content; false leaves path as it was.
bool finishReplacement(const char* newPath, const char* path, bool written);

// SPDX-License-Identifier: MIT
// Replacing a file whole: the file a name leads to (same spelling or not, links followed) is the
// one compared and replaced, a write that fails keeps the old file, and the folder that holds the
// replaced file is the one synced.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "util/safe_file.h"

namespace {
// The folders synced since the last clear, by their full paths.
std::vector<std::string> syncedFolders;
}  // namespace

// Every fsync of this test program passes here: a folder's is noted, then all go to the system.
extern "C" int fsync(int fd) {
  struct stat info;
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
  if (n > 0 && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) syncedFolders.push_back(std::string(path, n));
  return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {
class SafeFileTest : public TempDirTest {
 protected:
  bool replace(const std::string& path, const std::string& bytes) {
    return replaceFile(path.c_str(), bytes.data(), bytes.size());
  }
};

TEST_F(SafeFileTest, SameFileComparesFilesNotNames) {
  writeFile("a.txt", "a");
  writeFile("b.txt", "a");
  writeFile("sub/c.txt", "c");
  ASSERT_EQ(symlink("a.txt", "soft.txt"), 0);
  ASSERT_EQ(symlink("soft.txt", "softer.txt"), 0);
  ASSERT_EQ(link("a.txt", "hard.txt"), 0);
  const std::string absolute = dir_ + "/a.txt";
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"a.txt", "a.txt", true},          {"a.txt", "./a.txt", true},      {"a.txt", "sub/../a.txt", true},
      {"a.txt", "soft.txt", true},       {"softer.txt", "a.txt", true},   {"hard.txt", "a.txt", true},
      {"a.txt", absolute.c_str(), true},
      {"a.txt", "b.txt", false},         {"a.txt", "sub/c.txt", false},   {"a.txt", "none.txt", false},
      {"none.txt", "none.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

// A save through a link (relative, from another folder, two links in a row) writes the file the
// links lead to and keeps every link; the new file is made beside the target and left nowhere.
TEST_F(SafeFileTest, AReplacementThroughALinkWritesTheLinksTarget) {
  writeFile("keep/real.txt", "old");
  ASSERT_EQ(symlink("keep/real.txt", "first.txt"), 0);
  ASSERT_EQ(mkdir("keep2", 0755), 0);
  ASSERT_EQ(symlink("../first.txt", "keep2/second.txt"), 0);
  for (const char* name : {"first.txt", "keep2/second.txt"}) {
    ASSERT_TRUE(replace(name, name)) << name;
    EXPECT_EQ(readFile("keep/real.txt"), name);
    EXPECT_TRUE(std::filesystem::is_symlink("first.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink("keep2/second.txt"));
    EXPECT_FALSE(std::filesystem::exists("keep/real.txt.new"));
  }
  // A link to a file not made yet makes it.
  ASSERT_EQ(symlink("keep/later.txt", "later.txt"), 0);
  ASSERT_TRUE(replace("later.txt", "new"));
  EXPECT_EQ(readFile("keep/later.txt"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink("later.txt"));
}

// The disk fills part-way through the new file, or the new file cannot be made: the old file is
// left whole and no new file stays behind. The permissions of a replaced file are kept.
TEST_F(SafeFileTest, AFailedWriteLeavesTheOldFileWhole) {
  writeFile("level.txt", "the old level");
  ASSERT_EQ(chmod("level.txt", 0640), 0);
  ASSERT_EQ(symlink("/dev/full", "level.txt.new"), 0);
  EXPECT_FALSE(replace("level.txt", std::string(100000, 'x')));
  EXPECT_EQ(readFile("level.txt"), "the old level");
  EXPECT_FALSE(std::filesystem::is_symlink("level.txt.new"));
  ASSERT_EQ(mkdir("level.txt.new", 0755), 0);
  EXPECT_FALSE(replace("level.txt", "x"));
  EXPECT_EQ(readFile("level.txt"), "the old level");
  ASSERT_EQ(rmdir("level.txt.new"), 0);
  ASSERT_TRUE(replace("level.txt", "the new level"));
  EXPECT_EQ(readFile("level.txt"), "the new level");
  struct stat info;
  ASSERT_EQ(stat("level.txt", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The rename is made durable in the folder of the file replaced, not the working folder.
TEST_F(SafeFileTest, TheReplacedFilesOwnFolderIsSynced) {
  writeFile("packs/level.txt", "old");
  ASSERT_EQ(symlink("packs/level.txt", "link.txt"), 0);
  const std::string packs = std::filesystem::canonical("packs").string();
  for (const char* name : {"packs/level.txt", "link.txt"}) {
    syncedFolders.clear();
    ASSERT_TRUE(replace(name, "new"));
    EXPECT_EQ(syncedFolders, std::vector<std::string>{packs}) << name;
  }
  syncedFolders.clear();
  ASSERT_TRUE(replace("here.txt", "new"));
  EXPECT_EQ(syncedFolders, std::vector<std::string>{std::filesystem::canonical(".").string()});
}
}  // namespace

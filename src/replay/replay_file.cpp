// SPDX-License-Identifier: MIT
// Writing and reading replay files: the little-endian header, the zlib-packed body, the limits
// every size read from a file is held to before anything is allocated, and the data checksum.
#include "replay/replay_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "util/safe_file.h"

namespace {
// Four bytes with no closing zero, so sizeof kMagic is exactly the number of bytes written and
// compared.
constexpr char kMagic[4] = {'M', 'V', 'R', 'P'};
// The game's version: the build gives it from the project() line of CMakeLists.txt.
constexpr char kGameVersion[] = MORVANE_VERSION;
// putText stores a length in a single byte, so this limit and the two below must stay at 255 or
// less.
constexpr size_t kMaxVersionBytes = 32;
constexpr size_t kMaxPackNameBytes = 64;
constexpr size_t kMaxNameBytes = 32;

void put8(std::string& out, uint32_t v) { out.push_back(static_cast<char>(v & 0xff)); }
// Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) put8(out, v >> (8 * i));
}
// The length is cut to its low eight bits by put8, so text has to be held to its limit before it
// gets here; encodeReplay does that for the version, the pack and the file names.
void putText(std::string& out, const std::string& text) {
  put8(out, static_cast<uint32_t>(text.size()));
  out += text;
}

// Reads from a byte range; every read past its end fails the whole parse.
struct Cursor {
  // A reference, not a copy: the string must outlive the cursor.
  const std::string& in;
  size_t at = 0;
  // Once false it stays false, so a caller can make a run of reads and test it once at the end. A
  // failed read gives 0 and leaves the position where it was.
  bool ok = true;
  // Cannot wrap below zero as long as the position moves only after a check against this value;
  // code that moves it from outside must check first too.
  size_t left() const { return in.size() - at; }
  uint32_t u8() {
    if (left() < 1) return ok = false, 0;
    // The cast to an unsigned byte keeps values from 0x80 up from being sign-extended.
    return static_cast<uint8_t>(in[at++]);
  }
  uint32_t u32() {
    if (left() < 4) return ok = false, 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    at += 4;
    return v;
  }
  // Leaves out untouched on failure. A length over limit fails even when that many bytes are
  // there.
  bool text(std::string& out, size_t limit) {
    const size_t size = u8();
    if (!ok || size > limit || left() < size) return ok = false;
    out.assign(in, at, size);
    at += size;
    return true;
  }
};

bool knownSavedName(const std::string& name) {
  for (const char* known : kSavedFileNames)
    if (name == known) return true;
  return false;
}

// Continues a running CRC, so several pieces can be chained; 0 starts a new one.
uint32_t crcOf(uint32_t crc, const void* data, size_t size) {
  return static_cast<uint32_t>(crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size)));
}

// Adds every file under dir/relative to files, by relative name.
void listFiles(const std::string& dir, const std::string& relative, std::vector<std::string>& files) {
  const std::string path = relative.empty() ? dir : dir + "/" + relative;
  struct stat info;
  // A path that is not there adds nothing and is not an error.
  if (stat(path.c_str(), &info) != 0) return;
  if (S_ISREG(info.st_mode)) {
    files.push_back(relative);
    return;
  }
  if (!S_ISDIR(info.st_mode)) return;
  DIR* folder = opendir(path.c_str());
  if (!folder) return;
  // The folder gives its entries in no fixed order, so a caller that needs one must sort.
  while (dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    // Following these two would walk the same folders without end.
    if (name == "." || name == "..") continue;
    listFiles(dir, relative + "/" + name, files);
  }
  closedir(folder);
}

bool readWhole(const std::string& path, std::string& out, size_t limit) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // dataChecksum hands in the same string for each file, so the last file's bytes must go first.
  out.clear();
  char buffer[8192];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    out.append(buffer, got);
    // Stops at most one buffer past the limit, so a huge file is never held whole. A file of
    // exactly limit bytes passes.
    if (out.size() > limit) break;
  }
  const bool ok = !std::ferror(file) && out.size() <= limit;
  std::fclose(file);
  return ok;
}
}  // namespace

const char* const kSavedFileNames[3] = {"settings.txt", "highscores.dat", "progress.txt"};

const char* gameVersion() { return kGameVersion; }
uint8_t thisPlatform() { return MORVANE_WEB ? PlatformWeb : PlatformDesktop; }

uint32_t dataChecksum(const std::string& dir) {
  std::vector<std::string> files;
  for (const char* top : {"levelpacks.txt", "maps", "sprites"}) {
    std::vector<std::string> found;
    listFiles(dir, top, found);
    files.insert(files.end(), found.begin(), found.end());
  }
  // Sorting the full relative names makes the checksum independent of the order in which the
  // folders were read.
  std::sort(files.begin(), files.end());
  uint32_t crc = 0;
  std::string bytes;
  for (const std::string& name : files) {
    // The loader's side files ("NAME.un") come and go as pictures are loaded.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".un") == 0) continue;
    if (!readWhole(dir + "/" + name, bytes, kMaxReplayFileBytes)) continue;
    // The extra byte is the name's closing zero. It parts name from contents, so "ab" holding "c"
    // does not feed the same bytes as "a" holding "bc".
    crc = crcOf(crc, name.data(), name.size() + 1);
    crc = crcOf(crc, bytes.data(), bytes.size());
  }
  return crc;
}

std::vector<SavedFile> readSavedFiles(const std::string& dir) {
  std::vector<SavedFile> files;
  for (const char* name : kSavedFileNames) {
    SavedFile f;
    f.name = name;
    // An unreadable or oversized file is left out like a missing one, while an empty file is kept
    // with no bytes.
    if (readWhole(dir + "/" + name, f.bytes, kMaxSavedFileBytes)) files.push_back(f);
  }
  return files;
}

bool encodeReplay(const Replay& r, std::string& out, std::string& error) {
  if (r.gameVersion.size() > kMaxVersionBytes || r.pack.size() > kMaxPackNameBytes ||
      r.savedFiles.size() > kMaxSavedFiles) {
    error = "replay header too large";
    return false;
  }
  // Body layout: a count byte, then for each file its name, a four-byte size and its bytes, then
  // the journal.
  std::string body;
  put8(body, static_cast<uint32_t>(r.savedFiles.size()));
  for (const SavedFile& f : r.savedFiles) {
    if (f.name.size() > kMaxNameBytes || f.bytes.size() > kMaxSavedFileBytes) {
      error = "saved file too large for a replay";
      return false;
    }
    putText(body, f.name);
    put32(body, static_cast<uint32_t>(f.bytes.size()));
    body += f.bytes;
  }
  // The journal has no length of its own: the reader takes whatever is left, so it must come last.
  body.append(reinterpret_cast<const char*>(r.journal.data()), r.journal.size());
  if (body.size() > kMaxReplayBodyBytes) {
    error = "journal too large for a replay";
    return false;
  }
  // The worst-case size for zlib's output; compress2 replaces it with the size really used, and
  // the resize below trims the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
                static_cast<uLong>(body.size()), Z_BEST_COMPRESSION) != Z_OK) {
    error = "cannot compress the replay";
    return false;
  }
  packed.resize(packedSize);

  out.assign(kMagic, sizeof kMagic);
  put8(out, kReplayFormatVersion & 0xff);
  put8(out, kReplayFormatVersion >> 8);
  putText(out, r.gameVersion);
  put32(out, r.dataChecksum);
  put8(out, r.platform);
  put8(out, r.wiz);
  put8(out, r.busyLoop);
  put8(out, r.padLayout);
  put8(out, r.kind);
  putText(out, r.pack);
  // Signed values travel as their bit pattern: -1 is written as ff ff ff ff and cast back by
  // decodeReplay.
  put32(out, static_cast<uint32_t>(r.startLevel));
  put32(out, static_cast<uint32_t>(r.ending.level));
  put32(out, static_cast<uint32_t>(r.ending.life));
  put32(out, static_cast<uint32_t>(r.ending.score));
  put32(out, r.ending.ticks);
  put8(out, r.ending.how);
  put32(out, static_cast<uint32_t>(body.size()));
  put32(out, static_cast<uint32_t>(packed.size()));
  // Taken over the unpacked body, so it checks the result of unpacking as well as the stored
  // bytes.
  put32(out, crcOf(0, body.data(), body.size()));
  out += packed;
  if (out.size() > kMaxReplayFileBytes) {
    error = "replay too large";
    return false;
  }
  return true;
}

bool decodeReplay(const std::string& bytes, Replay& r, std::string& error) {
  // Clears what an earlier parse left. After a failure r may be partly filled and must not be
  // used.
  r = Replay();
  if (bytes.size() > kMaxReplayFileBytes) return error = "too large to be a replay", false;
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return error = "not a replay", false;
  Cursor c{bytes, sizeof kMagic};
  const uint32_t format = c.u8() | (c.u8() << 8);
  if (c.ok && format != kReplayFormatVersion)
    return error = "replay format " + std::to_string(format) + ", this game reads format " +
                   std::to_string(kReplayFormatVersion),
           false;
  c.text(r.gameVersion, kMaxVersionBytes);
  r.dataChecksum = c.u32();
  r.platform = static_cast<uint8_t>(c.u8());
  r.wiz = static_cast<uint8_t>(c.u8());
  r.busyLoop = static_cast<uint8_t>(c.u8());
  r.padLayout = static_cast<uint8_t>(c.u8());
  r.kind = static_cast<uint8_t>(c.u8());
  c.text(r.pack, kMaxPackNameBytes);
  r.startLevel = static_cast<int32_t>(c.u32());
  r.ending.level = static_cast<int32_t>(c.u32());
  r.ending.life = static_cast<int32_t>(c.u32());
  r.ending.score = static_cast<int32_t>(c.u32());
  r.ending.ticks = c.u32();
  r.ending.how = static_cast<uint8_t>(c.u8());
  const uint32_t bodySize = c.u32();
  const uint32_t packedSize = c.u32();
  const uint32_t bodyCrc = c.u32();
  // Covers all the header reads above, whose own results are not looked at.
  if (!c.ok) return error = "replay cut short", false;
  // Each set of values runs from 0 without gaps, so one upper bound is enough.
  if (r.platform > PlatformWeb || r.wiz > 1 || r.busyLoop > 1 || r.padLayout > 1 || r.kind > KindPracticeRun ||
      r.ending.how > EndPackComplete)
    return error = "damaged replay header", false;
  // Must come before the body is allocated, since the field itself can claim almost 4 GiB.
  if (bodySize > kMaxReplayBodyBytes) return error = "replay body too large", false;
  // Together with the next test, the packed data must end exactly where the file does.
  if (packedSize > c.left()) return error = "replay cut short", false;
  if (packedSize < c.left()) return error = "replay has bytes after its end", false;

  std::string body(bodySize, '\0');
  // Goes in as the room available and comes back as the bytes produced; a body shorter than the
  // header says is caught by comparing the two.
  uLongf unpacked = bodySize;
  const int z = uncompress(reinterpret_cast<Bytef*>(&body[0]), &unpacked,
                           reinterpret_cast<const Bytef*>(bytes.data() + c.at), packedSize);
  if (z != Z_OK || unpacked != bodySize || crcOf(0, body.data(), body.size()) != bodyCrc)
    return error = "damaged replay (its packed data does not unpack)", false;

  Cursor b{body};
  const uint32_t count = b.u8();
  if (count > kMaxSavedFiles) return error = "damaged replay (too many saved files)", false;
  for (uint32_t i = 0; i < count; ++i) {
    SavedFile f;
    b.text(f.name, kMaxNameBytes);
    const uint32_t size = b.u32();
    if (!b.ok || size > kMaxSavedFileBytes || size > b.left()) return error = "damaged replay (saved files)", false;
    // Only exact matches pass, so a name with a folder in it, such as "maps/settings.txt", is
    // refused.
    if (!knownSavedName(f.name)) return error = "damaged replay (unknown saved file)", false;
    f.bytes.assign(body, b.at, size);
    b.at += size;
    r.savedFiles.push_back(f);
  }
  // Catches a body too short for even the count byte: count is then 0 and the loop, with its own
  // checks, never runs.
  if (!b.ok) return error = "damaged replay (saved files)", false;
  r.journal.assign(body.begin() + static_cast<std::ptrdiff_t>(b.at), body.end());
  return true;
}

bool writeReplay(const std::string& path, const Replay& replay, std::string& error) {
  std::string bytes;
  // Encoding is finished before the path is touched, so a replay over a limit leaves an existing
  // file as it was.
  if (!encodeReplay(replay, bytes, error)) return false;
  if (!replaceFile(path.c_str(), bytes.data(), bytes.size())) {
    error = path + ": cannot write";
    return false;
  }
  return true;
}

bool readReplay(const std::string& path, Replay& replay, std::string& error) {
  struct stat info;
  // Folders and pipes are turned away before being opened.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = path + ": cannot read";
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > kMaxReplayFileBytes) {
    error = path + ": too large to be a replay";
    return false;
  }
  std::string bytes;
  // Counts the bytes really read, so the limit still holds if the file grew after its size was
  // taken.
  if (!readWhole(path, bytes, kMaxReplayFileBytes)) {
    error = path + ": cannot read";
    return false;
  }
  if (!decodeReplay(bytes, replay, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// Gives only the first difference found. The data comes last because its checksum has to read all
// the data files.
std::string replayMismatch(const Replay& r, const std::string& dataDir) {
  if (r.gameVersion != kGameVersion) return "recorded by game version " + r.gameVersion + ", this is " + kGameVersion;
  if (r.platform != thisPlatform())
    return std::string("recorded in ") + (r.platform == PlatformWeb ? "the browser" : "a desktop build") +
           ", whose random generator differs from this platform's";
  if (r.dataChecksum != dataChecksum(dataDir)) return "recorded with other data (levels, packs or sprites differ)";
  return "";
}

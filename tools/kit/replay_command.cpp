// SPDX-License-Identifier: MIT
// morvane-kit replay: plays a replay file headless, as fast as it goes, through the game's own
// loop in a scratch folder holding a copy of the data and the player's files the replay began
// with; prints where it ended and whether that is what was recorded, and writes chosen frames.
#include "replay_command.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "cli.h"
#include "media/pixels.h"
#include "raster.h"
#include "replay/playback.h"
#include "replay/replay_file.h"
#include "shell/display.h"
#include "shell/pointer.h"

namespace fs = std::filesystem;

namespace {
const Help kHelp = {
    "replay FILE [--data DIR] [--frames DIR] [--at N,N,...]",
    "  plays the replay FILE headless, as fast as the machine allows, with the data folder DIR\n"
    "  (default: the working directory; the player's own files come from the replay), and prints\n"
    "  where it ended: \"level N\", \"life N\", \"score N\", \"ticks N\", \"ended death|pack complete|stopped\",\n"
    "  then \"recorded ...\" with the same five figures from the file and \"matches yes|no\".\n"
    "  Exit status 0 when the two agree, 1 when they do not or the file is refused (one line saying\n"
    "  why: damaged, another game version, other data, another platform).\n"
    "  --frames DIR writes frames as DIR/frame-NNNNNN.png (numbered from 1): those of --at, or\n"
    "  the last one."};

const char* howText(uint8_t how) {
  // Any value other than the two named ones reads as "stopped".
  return how == EndDeath ? "death" : how == EndPackComplete ? "pack complete" : "stopped";
}

std::string endingText(const ReplayEnding& e) {
  // Even with the longest numbers and "pack complete" the five lines come to about 90 characters,
  // so the text fits. It ends in a newline, which replayCommand relies on when it joins the
  // recorded figures.
  char text[160];
  std::snprintf(text, sizeof text, "level %d\nlife %d\nscore %d\nticks %u\nended %s\n", static_cast<int>(e.level),
                static_cast<int>(e.life), static_cast<int>(e.score), static_cast<unsigned>(e.ticks), howText(e.how));
  return text;
}

// "12,40,900" into frame numbers; false for anything else.
bool parseFrameList(const std::string& text, std::set<uint32_t>& out) {
  size_t at = 0;
  // The limit is inclusive so that the empty item after a trailing comma also reaches parseCount.
  // For "12,40,900" the items start at 0, 3 and 6, and the last one returns because no comma
  // follows.
  while (at <= text.size()) {
    const size_t comma = text.find(',', at);
    const std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    int value = 0;
    if (!parseCount(item.c_str(), 1, 2147483647, &value)) return false;
    // The set drops repeated numbers. When a later item is bad, the earlier ones are already in
    // it.
    out.insert(static_cast<uint32_t>(value));
    if (comma == std::string::npos) return true;
    at = comma + 1;
  }
  return false;
}

Raster rasterOf(SDL_Surface* s) {
  Raster r(s->w, s->h, 0);
  const SDL_PixelFormat* f = s->format;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = getPixel(s, x, y);
      // Masks and shifts isolate each channel and the loss shift widens it to eight bits, so this
      // works for different screen depths. A full 5-bit red of 31 becomes 248, not 255, because
      // the low bits are left at zero.
      r.set(x, y, rgb(((p & f->Rmask) >> f->Rshift) << f->Rloss, ((p & f->Gmask) >> f->Gshift) << f->Gloss,
                      ((p & f->Bmask) >> f->Bshift) << f->Bloss));
    }
  return r;
}

}  // namespace

int replayCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kHelp);
  if (argc < 3) return usageError(kHelp);
  const std::string path = argv[2];
  std::string dataDir = ".", framesDir, error;
  std::set<uint32_t> wanted;
  // Options come in pairs of name and value, so a name without a value is a usage error. Repeating
  // --data keeps the last folder, while repeating --at adds to the frames already asked for.
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc) return usageError(kHelp);
    const std::string option = argv[i];
    if (option == "--data") {
      dataDir = argv[i + 1];
    } else if (option == "--frames") {
      framesDir = argv[i + 1];
    } else if (option == "--at") {
      if (!parseFrameList(argv[i + 1], wanted)) return fail("--at takes frame numbers such as 1,50,200");
    } else {
      return usageError(kHelp);
    }
  }

  Replay replay;
  if (!readReplay(path, replay, error)) return fail(error);
  const std::string mismatch = replayMismatch(replay, dataDir);
  if (!mismatch.empty()) return fail(path + ": " + mismatch);
  if (!framesDir.empty()) {
    std::error_code failed;
    fs::create_directories(framesDir, failed);
    // The path is made absolute now because the working directory moves to the scratch folder
    // before any frame is written.
    framesDir = fs::absolute(framesDir).string();
    if (failed) return fail(framesDir + ": cannot make the folder");
  }

  const std::string scratch = makeReplayScratch(replay, dataDir);
  if (scratch.empty()) return fail("cannot make a scratch folder with a copy of the data");
  // Back where the kit was started, the scratch folder gone, however the playing ends.
  struct Leave {
    // The starting folder is recorded before the move below. On the way out the process returns
    // there first and then removes the scratch folder, so it is not standing in the folder being
    // deleted. The error code keeps the destructor from throwing.
    fs::path home;
    std::string scratch;
    ~Leave() {
      std::error_code ignored;
      fs::current_path(home, ignored);
      removeReplayScratch(scratch);
    }
  } leave{fs::current_path(), scratch};
  fs::current_path(scratch);

  // SDL reads these variables when it starts, so they must be set before SDL_Init. The dummy
  // drivers need no screen or sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) < 0) return fail(std::string("cannot start SDL: ") + SDL_GetError());
  displayScale = 1;
  if (!openScreen()) {
    SDL_Quit();
    return fail("cannot open a screen");
  }
  std::string frameError;
  Raster last;
  const PlaybackResult result = playReplay(replay, [&](uint32_t frame, SDL_Surface* picture) {
    if (framesDir.empty()) return;
    if (wanted.empty()) {
      // Nobody knows which frame is the last until playing ends, so without --at each frame
      // replaces the copy of the one before and the file is written afterwards.
      last = rasterOf(picture);
      return;
    }
    // After one failed write the other frames are skipped, so the first reason is the one
    // reported. A wanted number beyond the end of the replay writes nothing.
    if (!wanted.count(frame) || !frameError.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06u.png", static_cast<unsigned>(frame));
    writePng(framesDir + name, rasterOf(picture), frameError);
  });
  if (!framesDir.empty() && wanted.empty() && result.frames > 0) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06u.png", static_cast<unsigned>(result.frames));
    writePng(framesDir + name, last, frameError);
  }
  closeScreen();
  resetPointer();
  SDL_Quit();
  if (!frameError.empty()) return fail(frameError);

  // An equal ending is not enough: a replay that went out of step counts as a mismatch even if the
  // figures agree.
  const bool matches = !result.outOfStep && result.ending == replay.ending;
  std::printf("%s", endingText(result.ending).c_str());
  // The recorded figures on one line.
  std::string recorded = endingText(replay.ending);
  // The loop stops before the last character, so the inner newlines become spaces and the final
  // one still ends the line.
  for (size_t at = 0; at + 1 < recorded.size(); ++at)
    if (recorded[at] == '\n') recorded[at] = ' ';
  std::printf("recorded %s", recorded.c_str());
  if (result.outOfStep) std::printf("out of step: the game asked for a read the replay does not hold next\n");
  std::printf("matches %s\n", matches ? "yes" : "no");
  return matches ? 0 : 1;
}

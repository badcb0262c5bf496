// SPDX-License-Identifier: MIT
// Watching a replay inside the running game. The player's record, the loop's state, the timers,
// the generator and the session's own journal are set aside, the replay is played through the
// loop's passes as the kit plays it, paced by the real clock, and everything is put back. The
// keys and clicks that steer the watching are read straight from SDL, never journaled: the
// session's journal holds only that a replay was watched (the generator's reseed around it).
#include "replay/watching.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/game.h"
#include "core/renderer.h"
#include "levels/hint.h"
#include "levels/run.h"
#include "media/font.h"
#include "media/pixels.h"
#include "replay/playback.h"
#include "replay/replay_file.h"
#include "shell/display.h"
#include "shell/gamepad.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "shell/pointer.h"
#include "shell/quit_signals.h"
#include "shell/touch.h"
#include "util/clock.h"
#include "util/journal.h"
#include "util/random.h"

namespace {
// The band at the bottom of the picture that says a replay is shown: slower | pause | faster.
constexpr int kBandLeft = 96, kBandTop = 222, kBandWidth = 128, kBandHeight = 16;
constexpr uint32_t kSpeeds[] = {1, 2, 4};

int speedIndex = 0;
unsigned frames = 0;
bool paused = false;
bool finished = false;

void drawReplayLine(SDL_Surface* backBuffer) {
  SDL_Rect band = makeRect(kBandLeft, kBandTop, kBandWidth, kBandHeight);
  SDL_FillRect(backBuffer, &band, SDL_MapRGB(backBuffer->format, 0, 0, 0));
  char line[48];
  std::snprintf(line, sizeof line, "Replay %ux%s", static_cast<unsigned>(kSpeeds[speedIndex]),
                finished ? " end" : paused ? " paused" : "");
  Font& font = game().font;
  drawText(font, backBuffer, 160 - textWidth(font, line) / 2, kBandTop + 2, line, White);
}

enum class Steer { None, Slower, Faster, Pause, End, Quit };

Steer steerForButton(int button) {
  if (button == ButtonLeft) return Steer::Slower;
  if (button == ButtonRight) return Steer::Faster;
  if (button == ButtonB) return Steer::Pause;
  if (button == ButtonX) return Steer::End;
  return Steer::None;
}

// The player's keys, buttons and clicks while watching; the band's thirds are slower, pause and
// faster, a click anywhere else ends the watching like a menu press.
Steer readSteering() {
  // SIGTERM or SIGINT ends the watching and then the game, as the window's close does.
  if (takeQuitSignal()) return Steer::Quit;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Steer steer = Steer::None;
    if (e.type == SDL_QUIT) return Steer::Quit;
    if (e.type == SDL_KEYDOWN) {
      steer = e.key.keysym.sym == SDLK_p ? Steer::Pause : steerForButton(buttonForKey(e.key.keysym.sym));
    } else if (e.type == SDL_JOYBUTTONDOWN) {
      steer = steerForButton(buttonForJoystickButton(e.jbutton.button));
    } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
      int x = e.button.x, y = e.button.y;
      screenToPicture(x, y);
      if (y < kBandTop || x < kBandLeft || x >= kBandLeft + kBandWidth) return Steer::End;
      const int third = (x - kBandLeft) * 3 / kBandWidth;
      steer = third == 0 ? Steer::Slower : third == 1 ? Steer::Pause : Steer::Faster;
    }
    if (steer != Steer::None) return steer;
  }
  return Steer::None;
}

// The loop's own state and the program's globals a watched record changes.
struct SetAside {
  LoopState loop = loopState();
  uint32_t tick = tickPeriod, render = renderPeriod, lastTick = lastTickTime, lastRender = lastRenderTime;
  int32_t lastPath = lastPathTime;
  bool busy = busyLoop;
  EntropyState entropy = entropyState();
  bool firstSetup = firstSetupFlag;
  TouchSample touch = touchSample;
  JournalSnapshot journal = takeJournal();
  char hints[sizeof hintLines];
  SetAside() { std::memcpy(hints, hintLines, sizeof hints); }
  void putBack() {
    loopState() = loop;
    tickPeriod = tick;
    renderPeriod = render;
    lastTickTime = lastTick;
    lastRenderTime = lastRender;
    lastPathTime = lastPath;
    busyLoop = busy;
    entropyState() = entropy;
    firstSetupFlag = firstSetup;
    touchSample = touch;
    std::memcpy(hintLines, hints, sizeof hints);
    putBackJournal(std::move(journal));
  }
};

// Plays replay in its own record until it is ended; true when the window was closed meanwhile.
bool playWatched(const Replay& replay) {
  restoreStartUpState();
  busyLoop = replay.busyLoop != 0;
  startPlayback(replay.journal);
  auto record = std::make_unique<Game>();
  resetLoopState();
  speedIndex = 0;
  frames = 0;
  paused = finished = false;
  setPlaybackSpeed(kSpeeds[speedIndex]);
  frameOverlay = drawReplayLine;
  bool quit = false;
  for (;;) {
    const Steer steer = readSteering();
    if (steer == Steer::End || steer == Steer::Quit) {
      quit = steer == Steer::Quit;
      break;
    }
    if (steer == Steer::Pause) paused = !paused;
    if (steer == Steer::Slower && speedIndex > 0) --speedIndex;
    if (steer == Steer::Faster && speedIndex < 2) ++speedIndex;
    setPlaybackSpeed(kSpeeds[speedIndex]);
    finished = journalEnded() || loopState().quitRequested;
    if (paused || finished) {
      // The last frame stays, with the line brought up to date.
      drawReplayLine(record->backBuffer);
      presentFrame(record->backBuffer);
      SDL_Delay(20);
      continue;
    }
    const uint32_t framesBefore = loopState().framesRun;
    loopPass();
    frames += loopState().framesRun - framesBefore;
    if (!busyLoop) sleepMs(msUntilNextDue());
  }
  frameOverlay = nullptr;
  setPlaybackSpeed(0);
  stopJournal();
  return quit;
}

}  // namespace

unsigned framesWatched() { return frames; }

bool watchReplay(const std::string& path) {
  // The same in the session and in its replay: the generator goes on from a draw taken now, and
  // the drawn pointer and the gamepad's held directions start afresh.
  const unsigned reseed = static_cast<unsigned>(std::rand());
  hidePointer();
  resetGamepad();
  bool shown = false;
  if (!journalPlaying()) {
    Replay replay;
    std::string error;
    std::string mismatch;
    if (!readReplay(path, replay, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
    } else if (!(mismatch = replayMismatch(replay, ".")).empty()) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), mismatch.c_str());
    } else {
      const std::string scratch = makeReplayScratch(replay, ".");
      char home[4096];
      if (!scratch.empty() && getcwd(home, sizeof home) && chdir(scratch.c_str()) == 0) {
        Game& player = game();
        SetAside aside;
        const bool quit = playWatched(replay);
        aside.putBack();
        player.makeCurrent();
        if (quit) loopState().quitRequested = true;
        shown = true;
        if (chdir(home) != 0) std::fprintf(stderr, "cannot return to the game's folder\n");
      }
      removeReplayScratch(scratch);
    }
  }
  hidePointer();
  std::srand(reseed);
  return shown;
}

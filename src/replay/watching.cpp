// SPDX-License-Identifier: MIT
// Watching a replay inside the running game. The player's record, the loop's state, the timers,
// the generator and the session's own journal are set aside, the replay is played step by step
// through the loop's passes as the kit plays it, paced by the real clock, and everything is put
// back. Desktops run the steps in a loop of their own; a page runs one per timer callback. The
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
  PadLayout pad = padLayout;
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
    padLayout = pad;
    entropyState() = entropy;
    firstSetupFlag = firstSetup;
    touchSample = touch;
    std::memcpy(hintLines, hints, sizeof hints);
    putBackJournal(std::move(journal));
  }
};

// A watching under way: the player's record and folder to go back to, and the watched record.
struct Watch {
  Game* player = nullptr;
  std::string home;
  std::string scratch;
  unsigned reseed = 0;
  bool quit = false;  // the window was closed while watching
  std::unique_ptr<SetAside> aside;
  std::unique_ptr<Game> record;
};
std::unique_ptr<Watch> watch;
uint32_t nextStepMs = 0;

#if MORVANE_WEB
// A watching asked for by the score screen during a pass, started once that pass is over.
struct Asked {
  bool pending = false;
  std::string path;
  unsigned reseed = 0;
};
Asked asked;
#endif

// The session's side of a watching, the same whether the session is played or played back.
unsigned beginSessionSide() {
  // The generator goes on from a draw taken now, and the drawn pointer and the gamepad's held
  // directions start afresh.
  const unsigned reseed = static_cast<unsigned>(std::rand());
  hidePointer();
  resetGamepad();
  return reseed;
}

void endSessionSide(unsigned reseed) {
  hidePointer();
  std::srand(reseed);
}

// Opens the replay at path in a scratch folder and starts playing it in a record of its own.
// False, with nothing changed, when the file is refused or the folder cannot be made.
bool beginWatching(const std::string& path, unsigned reseed) {
  Replay replay;
  std::string error;
  std::string mismatch;
  if (!readReplay(path, replay, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  if (!(mismatch = replayMismatch(replay, ".")).empty()) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), mismatch.c_str());
    return false;
  }
  auto w = std::make_unique<Watch>();
  w->scratch = makeReplayScratch(replay, ".");
  char home[4096];
  if (w->scratch.empty() || !getcwd(home, sizeof home) || chdir(w->scratch.c_str()) != 0) {
    std::fprintf(stderr, "%s: no room for a scratch folder to play it in\n", path.c_str());
    removeReplayScratch(w->scratch);
    return false;
  }
  w->home = home;
  w->player = &game();
  w->reseed = reseed;
  w->aside = std::make_unique<SetAside>();
  restoreStartUpState();
  useRecordedSettings(replay);
  startPlayback(replay.journal);
  w->record = std::make_unique<Game>();
  resetLoopState();
  speedIndex = 0;
  frames = 0;
  paused = finished = false;
  setPlaybackSpeed(kSpeeds[speedIndex]);
  frameOverlay = drawReplayLine;
  watch = std::move(w);
  return true;
}
}  // namespace

unsigned framesWatched() { return frames; }

bool watching() { return watch != nullptr; }

bool stepWatching() {
  const Steer steer = readSteering();
  if (steer == Steer::End || steer == Steer::Quit) {
    watch->quit = steer == Steer::Quit;
    return false;
  }
  if (steer == Steer::Pause) paused = !paused;
  if (steer == Steer::Slower && speedIndex > 0) --speedIndex;
  if (steer == Steer::Faster && speedIndex < 2) ++speedIndex;
  setPlaybackSpeed(kSpeeds[speedIndex]);
  finished = journalEnded() || loopState().quitRequested;
  if (paused || finished) {
    // The last frame stays, with the line brought up to date.
    drawReplayLine(watch->record->backBuffer);
    presentFrame(watch->record->backBuffer);
    nextStepMs = 20;
    return true;
  }
  const uint32_t framesBefore = loopState().framesRun;
  loopPass();
  frames += loopState().framesRun - framesBefore;
  // The wait the recorded loop made after this pass, shortened by the speed.
  nextStepMs = busyLoop ? 0 : msUntilNextDue() / kSpeeds[speedIndex];
#if MORVANE_WEB
  finishAskedWatching();  // a watching within the watched run: only the session's side of it
#endif
  return true;
}

uint32_t msUntilNextWatchStep() { return nextStepMs; }

void endWatching() {
  frameOverlay = nullptr;
  setPlaybackSpeed(0);
  stopJournal();
  watch->record.reset();
  watch->aside->putBack();
  watch->player->makeCurrent();
  if (watch->quit) loopState().quitRequested = true;
  if (chdir(watch->home.c_str()) != 0) std::fprintf(stderr, "cannot return to the game's folder\n");
  removeReplayScratch(watch->scratch);
  endSessionSide(watch->reseed);
  watch.reset();
}

void watchReplay(const std::string& path) {
  const unsigned reseed = beginSessionSide();
#if MORVANE_WEB
  // A page cannot wait inside a pass: the watching starts once this pass is over, and its steps
  // come from the browser's timer (shell/web.cpp).
  asked = Asked{true, path, reseed};
#else
  // A session played back only keeps its own journal in step.
  if (!journalPlaying() && beginWatching(path, reseed)) {
    while (stepWatching())
      if (nextStepMs) SDL_Delay(nextStepMs);
    endWatching();
    return;
  }
  endSessionSide(reseed);
#endif
}

#if MORVANE_WEB
void finishAskedWatching() {
  if (!asked.pending) return;
  asked.pending = false;
  if (journalPlaying() || !beginWatching(asked.path, asked.reseed)) endSessionSide(asked.reseed);
}
#endif

// SPDX-License-Identifier: MIT
// Replays through the real loop: sessions recorded on the fake clock with scripted events, played
// back from their files, must end in the same state and draw the very same frames; and the replay
// reader refuses every damaged, cut, foreign or oversized file with one line.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/path_search.h"
#include "replay/kept_replays.h"
#include "replay/playback.h"
#include "replay/replay_file.h"
#include "replay/session.h"
#include "replay/watching.h"
#include "shell/display.h"
#include "shell/loop.h"
#include "shell/gamepad.h"
#include "shell/pointer.h"
#include "support/test_support.h"
#include "util/clock.h"
#include "util/journal.h"

namespace {

// One scripted outside event, pushed into SDL's queue before pass `pass`.
struct Step {
  uint32_t pass;
  Uint8 type;
  SDLKey key;
  int x;
  int y;
};

uint64_t frameHash(SDL_Surface* surface) {
  uint64_t h = 1469598103934665603ull;
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y, row += surface->pitch)
    for (int x = 0; x < surface->w * surface->format->BytesPerPixel; ++x) h = (h ^ row[x]) * 1099511628211ull;
  return h;
}

// Presses the keys of a walk: each direction held for a while, then let go, from a fixed script.
std::vector<Step> walkingScript(uint32_t firstPass, int presses) {
  const SDLKey keys[] = {SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN, SDLK_UP};
  std::vector<Step> steps;
  uint32_t pass = firstPass;
  uint32_t mix = 12345;
  for (int i = 0; i < presses; ++i) {
    mix = mix * 1103515245u + 12345u;
    const SDLKey key = keys[(mix >> 16) % 8];
    steps.push_back({pass, SDL_KEYDOWN, key, 0, 0});
    pass += 3 + (mix >> 8) % 20;
    steps.push_back({pass, SDL_KEYUP, key, 0, 0});
    pass += 1 + (mix >> 4) % 5;
  }
  return steps;
}

// After the splash: Return opens the pack page and Return again starts "Random Levels".
std::vector<Step> newRandomRun() {
  return {{200, SDL_KEYDOWN, SDLK_RETURN, 0, 0}, {202, SDL_KEYUP, SDLK_RETURN, 0, 0},
          {220, SDL_KEYDOWN, SDLK_RETURN, 0, 0}, {222, SDL_KEYUP, SDLK_RETURN, 0, 0}};
}

// A player that plays a move string ('U', 'D', 'L', 'R'; 'M' restarts the level from the menu):
// each move pressed once play is on and the player stands still, held three passes, let go.
class MovePlayer {
 public:
  explicit MovePlayer(std::string moves) : moves_(std::move(moves)) {}
  std::vector<Step> keysFor(uint32_t pass) {
    std::vector<Step> out;
    Game& g = game();
    const EntPlayer& p = g.player(0);
    if (held_ != SDLK_UNKNOWN) {
      if (pass - pressedAt_ >= 3) out.push_back({pass, SDL_KEYUP, held_, 0, 0}), held_ = SDLK_UNKNOWN;
      return out;
    }
    if (next_ >= moves_.size() || g.menu.open || !g.levelStarted || p.dead || p.moving) return out;
    const char move = moves_[next_++];
    if (move == 'M') {
      const SDLKey keys[] = {SDLK_ESCAPE, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN,
                             SDLK_DOWN,   SDLK_DOWN, SDLK_DOWN, SDLK_RETURN};
      for (SDLKey key : keys) {
        out.push_back({pass, SDL_KEYDOWN, key, 0, 0});
        out.push_back({pass, SDL_KEYUP, key, 0, 0});
      }
      return out;
    }
    held_ = move == 'U' ? SDLK_UP : move == 'D' ? SDLK_DOWN : move == 'L' ? SDLK_LEFT : SDLK_RIGHT;
    pressedAt_ = pass;
    out.push_back({pass, SDL_KEYDOWN, held_, 0, 0});
    return out;
  }
  bool done() const { return next_ >= moves_.size() && held_ == SDLK_UNKNOWN; }

 private:
  std::string moves_;
  size_t next_ = 0;
  SDLKey held_ = SDLK_UNKNOWN;
  uint32_t pressedAt_ = 0;
};

// The shipped solution of a tutorial level.
std::string solution(int level) {
  std::ifstream in(std::string(MORVANE_ASSETS) + "/levels/Tutorial/Tutorial" + std::to_string(level) + ".solution");
  std::string moves;
  in >> moves;
  return moves;
}

// The Tutorial pack, the second entry of the pack page: Return, Down, Return.
std::vector<Step> tutorialRun() {
  std::vector<Step> steps;
  const SDLKey keys[] = {SDLK_RETURN, SDLK_DOWN, SDLK_RETURN};
  uint32_t pass = 200;
  for (SDLKey key : keys) {
    steps.push_back({pass, SDL_KEYDOWN, key, 0, 0});
    steps.push_back({pass + 2, SDL_KEYUP, key, 0, 0});
    pass += 20;
  }
  return steps;
}

class ReplayTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    if (MORVANE_HANDHELD) GTEST_SKIP() << "the consoles record nothing";
    for (const char* folder : {"sprites", "maps", "levelpacks.txt"}) copyData(folder);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    displayScale = 1;
    ASSERT_TRUE(openScreen());
  }
  void TearDown() override {
    stopJournal();
    closeScreen();
    resetPointer();
    SDL_Quit();
    screen = nullptr;
    TempDirTest::TearDown();
  }

  void push(const Step& s) {
    SDL_Event e = zeroedEvent();
    e.type = s.type;
    if (s.type == SDL_KEYDOWN || s.type == SDL_KEYUP) {
      e.key.type = s.type;
      e.key.state = s.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = s.key;
    } else if (s.type == SDL_JOYBUTTONDOWN || s.type == SDL_JOYBUTTONUP) {
      e.jbutton.type = s.type;
      e.jbutton.button = static_cast<Uint8>(s.x);
      e.jbutton.state = s.type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    } else if (s.type == SDL_MOUSEMOTION) {
      e.motion.type = s.type;
      e.motion.x = static_cast<Uint16>(s.x);
      e.motion.y = static_cast<Uint16>(s.y);
      e.motion.xrel = 1;
    } else {
      e.button.type = s.type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = s.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<Uint16>(s.x);
      e.button.y = static_cast<Uint16>(s.y);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 0);
  }

  // Starts the program as main does (recording first, then the static objects), runs `passes`
  // loop passes with the script's events, and returns the session's replay.
  Replay record(const std::vector<Step>& steps, uint32_t passes, const std::function<void(uint32_t)>& bot = nullptr) {
    restoreStartUpState();
    beginSessionRecording();
    auto search = std::make_unique<PathSearch>();
    auto record = std::make_unique<Game>();
    resetLoopState();
    size_t next = 0;
    for (uint32_t pass = 0; pass < passes && !loopState().quitRequested; ++pass) {
      for (; next < steps.size() && steps[next].pass <= pass; ++next) push(steps[next]);
      if (bot) bot(pass);
      const uint32_t framesBefore = loopState().framesRun;
      loopPass();
      if (loopState().framesRun != framesBefore) frames_.push_back(frameHash(record->backBuffer));
      if (!loopState().quitRequested) sleepMs(msUntilNextDue());
    }
    Replay replay = sessionReplay(KindSession, "", 0, currentEnding());
    stopJournal();
    return replay;
  }

  // Plays replay back through its file and checks the frames and the end against the recording.
  // With MORVANE_WRITE_REPLAY_FIXTURES set to a folder, the file is also kept there as fixture.mvr
  // (scripts/record-replays.sh).
  void expectSamePlayback(const Replay& recorded, const char* fixture) {
    std::string error;
    ASSERT_TRUE(writeReplay("session.mvr", recorded, error)) << error;
    if (const char* keep = std::getenv("MORVANE_WRITE_REPLAY_FIXTURES"))
      std::filesystem::copy_file("session.mvr", std::string(keep) + "/" + fixture + ".mvr",
                                 std::filesystem::copy_options::overwrite_existing);
    Replay read;
    ASSERT_TRUE(readReplay("session.mvr", read, error)) << error;
    EXPECT_EQ(replayMismatch(read, "."), "");
    // The recording wrote the player's files as it played; the playback starts from the first ones.
    ASSERT_TRUE(placeReplayFiles(read, "."));
    std::vector<uint64_t> played;
    const PlaybackResult result = playReplay(read, [&](uint32_t, SDL_Surface* s) { played.push_back(frameHash(s)); });
    EXPECT_FALSE(result.outOfStep);
    EXPECT_TRUE(result.ending == recorded.ending)
        << "level " << result.ending.level << " life " << result.ending.life << " score " << result.ending.score
        << " ticks " << result.ending.ticks << " how " << int(result.ending.how);
    ASSERT_EQ(played.size(), frames_.size());
    std::string differing;
    for (size_t i = 0; i < played.size(); ++i)
      if (played[i] != frames_[i]) differing += " " + std::to_string(i + 1);
    EXPECT_EQ(differing, "") << "frames that differ";
  }

  std::vector<uint64_t> frames_;
};

TEST_F(ReplayTest, KeyboardRunPlaysBackFrameForFrame) {
  // New Game from the menu, then a long walk over random levels, with its butterflies and timers.
  std::vector<Step> steps = newRandomRun();
  const std::vector<Step> walk = walkingScript(300, 400);
  steps.insert(steps.end(), walk.begin(), walk.end());
  const Replay recorded = record(steps, 10000);
  EXPECT_GT(recorded.ending.ticks, 1000u);
  EXPECT_EQ(recorded.ending.how, EndDeath);
  expectSamePlayback(recorded, "random-run");
}

TEST_F(ReplayTest, MouseRunWithTapToWalkPlaysBackFrameForFrame) {
  std::vector<Step> steps = newRandomRun();
  uint32_t pass = 300;
  const int targets[][2] = {{30, 40}, {290, 200}, {150, 120}, {40, 200}, {280, 50}, {170, 60}};
  for (int round = 0; round < 3; ++round) {
    for (const auto& t : targets) {
      steps.push_back({pass, SDL_MOUSEMOTION, SDLK_UNKNOWN, t[0], t[1]});
      steps.push_back({pass, SDL_MOUSEBUTTONDOWN, SDLK_UNKNOWN, t[0], t[1]});
      steps.push_back({pass + 60, SDL_MOUSEBUTTONUP, SDLK_UNKNOWN, t[0], t[1]});
      pass += 90;
    }
  }
  const Replay recorded = record(steps, pass + 200);
  expectSamePlayback(recorded, "mouse-taps");
}

TEST_F(ReplayTest, PackRunWithARestartPlaysBackFrameForFrame) {
  // Level 1 won, level 2 half played, restarted from the menu and won, level 3 won.
  const std::string level2 = solution(2);
  MovePlayer player(solution(1) + level2.substr(0, 4) + "M" + level2 + solution(3));
  const Replay recorded = record(tutorialRun(), 20000, [&](uint32_t pass) {
    if (pass > 300)
      for (const Step& s : player.keysFor(pass)) push(s);
  });
  EXPECT_TRUE(player.done());
  EXPECT_EQ(recorded.ending.level, 4);
  expectSamePlayback(recorded, "pack-restart");
}

TEST_F(ReplayTest, PracticeRunIntoABonusLevelPlaysBackFrameForFrame) {
  // Tutorial reached level 9: the pack opens its practice page, whose tenth entry is level 9.
  writeFile("progress.txt", "Tutorial 9\n");
  std::vector<Step> steps = tutorialRun();
  for (int i = 0; i < 9; ++i) {
    steps.push_back({262 + 2 * static_cast<uint32_t>(i), SDL_KEYDOWN, SDLK_DOWN, 0, 0});
    steps.push_back({263 + 2 * static_cast<uint32_t>(i), SDL_KEYUP, SDLK_DOWN, 0, 0});
  }
  steps.push_back({290, SDL_KEYDOWN, SDLK_RETURN, 0, 0});
  steps.push_back({292, SDL_KEYUP, SDLK_RETURN, 0, 0});
  MovePlayer player("UU");  // into the well
  uint32_t bonusAt = 0;
  const Replay recorded = record(steps, 6000, [&](uint32_t pass) {
    if (pass > 300)
      for (const Step& s : player.keysFor(pass)) push(s);
    if (!bonusAt && game().bonusKind != 0) bonusAt = pass;
  });
  EXPECT_NE(bonusAt, 0u) << "the well led to a bonus level";
  expectSamePlayback(recorded, "practice-bonus");
}

TEST_F(ReplayTest, AQuitEndsTheRecordingAndThePlayback) {
  std::vector<Step> steps = newRandomRun();
  steps.push_back({400, SDL_QUIT, SDLK_UNKNOWN, 0, 0});
  const Replay recorded = record(steps, 1000);
  EXPECT_LT(recorded.ending.ticks, 300u) << "recording ended at the quit";
  expectSamePlayback(recorded, "quit");
}

TEST_F(ReplayTest, APadRunPlaysBackWithThePadLayoutItWasRecordedWith) {
  // In the game-controller layout buttons 11 to 14 are the d-pad; as Linux numbers them they do
  // nothing, so a playback in the player's own layout would stand still.
  padLayout = PadLayout::GameController;
  std::vector<Step> steps = newRandomRun();
  const int dpad[] = {14, 12, 13, 11, 14, 14};
  uint32_t pass = 300;
  for (int button : dpad) {
    steps.push_back({pass, SDL_JOYBUTTONDOWN, SDLK_UNKNOWN, button, 0});
    steps.push_back({pass + 25, SDL_JOYBUTTONUP, SDLK_UNKNOWN, button, 0});
    pass += 40;
  }
  int walked = 0;
  const Replay recorded = record(steps, pass + 100, [&](uint32_t at) {
    if (at == 300 || at == pass) walked = game().player(0).x - walked;
  });
  padLayout = PadLayout::Linux;
  EXPECT_EQ(recorded.padLayout, 1);
  EXPECT_NE(walked, 0) << "the d-pad walked the player";
  expectSamePlayback(recorded, "pad-layout");
  EXPECT_EQ(padLayout, PadLayout::Linux) << "the player's own layout is back after playback";
}

TEST_F(ReplayTest, WatchingAKeptRunLeavesTheSessionInStepAndItsFilesAlone) {
  // A first session leaves its run as the last one played.
  std::vector<Step> steps = newRandomRun();
  steps.push_back({400, SDL_QUIT, SDLK_UNKNOWN, 0, 0});
  std::string error;
  std::filesystem::create_directories("replays");
  ASSERT_TRUE(writeReplay(kLastRunReplay, record(steps, 1000), error)) << error;
  writeFile("highscores.dat", "");
  frames_.clear();
  // The second opens the scores (the third entry of the menu), picks the last run and watches it;
  // the keys queued behind Return are the watching's: faster twice, then the end. The rest are
  // the session's again, in the same pass: Escape leaves the scores and a random run starts, so
  // its level is drawn by the generator as the watching left it.
  steps = {{200, SDL_KEYDOWN, SDLK_DOWN, 0, 0},   {200, SDL_KEYDOWN, SDLK_DOWN, 0, 0},
           {210, SDL_KEYDOWN, SDLK_RETURN, 0, 0}, {220, SDL_KEYDOWN, SDLK_DOWN, 0, 0},
           {230, SDL_KEYDOWN, SDLK_RETURN, 0, 0}, {230, SDL_KEYDOWN, SDLK_RIGHT, 0, 0},
           {230, SDL_KEYDOWN, SDLK_RIGHT, 0, 0},  {230, SDL_KEYDOWN, SDLK_ESCAPE, 0, 0},
           {230, SDL_KEYDOWN, SDLK_ESCAPE, 0, 0}, {230, SDL_KEYDOWN, SDLK_UP, 0, 0},
           {230, SDL_KEYDOWN, SDLK_UP, 0, 0},     {230, SDL_KEYDOWN, SDLK_RETURN, 0, 0},
           {230, SDL_KEYDOWN, SDLK_RETURN, 0, 0}};
  const std::vector<Step> walk = walkingScript(400, 40);
  steps.insert(steps.end(), walk.begin(), walk.end());
  bool picked = false;
  const Replay watched = record(steps, 1500, [&](uint32_t pass) {
    if (pass == 225) picked = game().highScores.picked == HighScoreTable::kLastRunRow;
  });
  EXPECT_TRUE(picked) << "Down picked the last run";
  EXPECT_GT(framesWatched(), 0u) << "the last run was shown";
  EXPECT_EQ(readFile("highscores.dat"), "") << "watching kept no score";
  EXPECT_EQ(watched.ending.level, 1) << "a run was started after the watching";
  expectSamePlayback(watched, "watching");
}

TEST_F(ReplayTest, AReadTheJournalDoesNotHoldNextPutsPlaybackOutOfStep) {
  const Replay recorded = record(walkingScript(10, 20), 300);
  Replay played = recorded;
  // The first record is a clock reading; an event in its place must be noticed, not obeyed.
  played.journal.insert(played.journal.begin(), 0x83);
  EXPECT_TRUE(playReplay(played, nullptr).outOfStep);
}

// The reader, on files made from a small valid replay.
class ReplayFileTest : public TempDirTest {
 protected:
  static Replay sample() {
    Replay r;
    r.gameVersion = gameVersion();
    r.padLayout = 1;
    r.kind = KindPackRun;
    r.pack = "classic";
    r.startLevel = 3;
    r.ending = {4, 61, 1234, 5678, EndDeath};
    r.savedFiles = {{"settings.txt", "system wiz\n"}, {"highscores.dat", std::string(60, '\x33')}};
    for (int i = 0; i < 5000; ++i) r.journal.push_back(static_cast<uint8_t>(i % 7 == 0 ? 0x83 : 33));
    return r;
  }
  static std::string bytesOf(const Replay& r) {
    std::string out, error;
    EXPECT_TRUE(encodeReplay(r, out, error)) << error;
    return out;
  }
  static std::string refusal(const std::string& bytes) {
    Replay r;
    std::string error;
    if (decodeReplay(bytes, r, error)) return "";
    EXPECT_EQ(error.find('\n'), std::string::npos);
    return error;
  }
};

TEST_F(ReplayFileTest, RoundTripKeepsEveryField) {
  const Replay in = sample();
  Replay out;
  std::string error;
  ASSERT_TRUE(decodeReplay(bytesOf(in), out, error)) << error;
  EXPECT_EQ(out.gameVersion, in.gameVersion);
  EXPECT_EQ(out.padLayout, in.padLayout);
  EXPECT_EQ(out.kind, in.kind);
  EXPECT_EQ(out.pack, in.pack);
  EXPECT_EQ(out.startLevel, in.startLevel);
  EXPECT_TRUE(out.ending == in.ending);
  ASSERT_EQ(out.savedFiles.size(), 2u);
  EXPECT_EQ(out.savedFiles[1].bytes, in.savedFiles[1].bytes);
  EXPECT_EQ(out.journal, in.journal);
}

TEST_F(ReplayFileTest, DamagedFilesAreRefusedWithOneLine) {
  const std::string good = bytesOf(sample());
  // Header offsets: magic 0, format 4, version text 6 (length then "1.0.0"), checksum 12,
  // platform 16, then the model, busy loop, pad layout (19) and kind, the pack's name (length then
  // "classic"), five numbers and how; the unpacked size, packed size and body CRC at 50, the
  // packed body from 62.
  const size_t sizesAt = 50;
  ASSERT_EQ(gameVersion(), std::string("1.0.0"));
  auto patched = [&](size_t at, uint8_t value) {
    std::string b = good;
    b[at] = static_cast<char>(value);
    return b;
  };
  auto with32 = [&](size_t at, uint32_t value) {
    std::string b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(value >> (8 * i));
    return b;
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"empty", "", "not a replay"},
      {"foreign", "PNG\x0d\x0a\x1a\x0a and more", "not a replay"},
      {"newer format", patched(4, 3), "replay format 3, this game reads format 2"},
      {"format 1, from before the pad layout", patched(4, 1), "replay format 1, this game reads format 2"},
      {"header cut", good.substr(0, 20), "replay cut short"},
      {"body cut", good.substr(0, good.size() - 1), "replay cut short"},
      {"bytes after the end", good + "x", "replay has bytes after its end"},
      {"huge body", with32(sizesAt, 0xfffffff0u), "replay body too large"},
      {"wrong body size", with32(sizesAt, 100), "damaged replay (its packed data does not unpack)"},
      {"wrong CRC", with32(sizesAt + 8, 1), "damaged replay (its packed data does not unpack)"},
      {"damaged platform", patched(16, 7), "damaged replay header"},
      {"damaged pad layout", patched(19, 2), "damaged replay header"},
      {"huge file", std::string("MVRP") + std::string(kMaxReplayFileBytes, '\0'), "too large to be a replay"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.bytes), c.expected) << c.what;
  // Every shorter file is refused; a change of the packed data is refused or, when it only
  // touched bits zlib ignores, reads as the very same replay.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_NE(refusal(good.substr(0, n)), "") << n;
  for (size_t at = sizesAt + 12; at < good.size(); ++at) {
    Replay read;
    std::string error;
    if (decodeReplay(patched(at, good[at] ^ 0x40), read, error)) {
      EXPECT_EQ(read.journal, sample().journal) << at;
    }
  }
}

TEST_F(ReplayFileTest, SavedFilesAreOnlyTheGamesOwn) {
  Replay r = sample();
  r.savedFiles = {{"../evil.txt", "x"}};
  EXPECT_EQ(refusal(bytesOf(r)), "damaged replay (unknown saved file)");
  Replay read;
  std::string error;
  ASSERT_TRUE(decodeReplay(bytesOf(sample()), read, error));
  ASSERT_TRUE(placeReplayFiles(read, "."));
  EXPECT_EQ(readFile("settings.txt"), "system wiz\n");
  EXPECT_FALSE(std::filesystem::exists("progress.txt"));
}

TEST_F(ReplayFileTest, AnotherVersionPlatformOrDataIsNamed) {
  copyData("maps");
  Replay r = sample();
  r.dataChecksum = dataChecksum(".");
  EXPECT_EQ(replayMismatch(r, "."), "");
  Replay other = r;
  other.gameVersion = "0.9";
  EXPECT_EQ(replayMismatch(other, "."), std::string("recorded by game version 0.9, this is ") + gameVersion());
  other = r;
  other.platform = PlatformWeb;
  EXPECT_NE(replayMismatch(other, ".").find("recorded in the browser"), std::string::npos);
  writeFile("maps/extra1.mrl", "x");
  EXPECT_EQ(replayMismatch(r, "."), "recorded with other data (levels, packs or sprites differ)");
}

}  // namespace

// SPDX-License-Identifier: MIT
// The editor's background solve against the built kit (and a few stand-in programs): each answer
// with its status line, failures in one line, a long search that shows progress while every poll
// comes back at once, and cancelling, restarting and closing that leave no child process and no
// temporary file behind.
#include "editor/background_solve.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The built kit as a command: MORVANE_KIT starts with the emulator in a cross-build.
std::vector<std::string> kitCommand() {
  std::istringstream words(MORVANE_KIT);
  std::vector<std::string> command;
  for (std::string word; words >> word;) command.push_back(word);
  return command;
}

// A stand-in for the kit: a shell script that ignores the arguments it is given.
std::vector<std::string> script(const char* text) { return {"/bin/sh", "-c", text, "kit"}; }

// True when this process has no child, running or waiting to be reaped.
bool noChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

// Player at (1, 1), red mushrooms at (4, 1) and (1, 3), a crate at (2, 1): won in 7 moves.
const std::string kSmallLevel = mapText({{1, 1, 3}, {4, 1, 6}, {1, 3, 6}, {2, 1, 0}});

class BackgroundSolveTest : public TempDirTest {
 protected:
  // Every temporary file of a solve, the child's own included, goes under tmp/ here.
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directory("tmp");
    tmp_ = fs::absolute("tmp").string();
    const char* old = std::getenv("TMPDIR");
    hadTmpdir_ = old != nullptr;
    if (old) oldTmpdir_ = old;
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    if (hadTmpdir_)
      setenv("TMPDIR", oldTmpdir_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    TempDirTest::TearDown();
  }
  bool leftNothing() const { return fs::is_empty(tmp_) && noChildLeft(); }
  // Polls as the editor's frames do, until the run has ended or it has shown a state count.
  static void pollWhile(BackgroundSolve& solver, bool untilProgress) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (solver.state() == BackgroundSolve::Running && std::chrono::steady_clock::now() < end &&
           !(untilProgress && solver.status() != "solving...")) {
      solver.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::string tmp_;
  std::string oldTmpdir_;
  bool hadTmpdir_ = false;
};

TEST_F(BackgroundSolveTest, EachAnswerHasItsStatusLine) {
  struct Case {
    const char* what;
    std::vector<std::string> command;
    std::string map;
    BackgroundSolve::State state;
    const char* status;
    const char* moves;
  };
  const Case cases[] = {
      {"solved", kitCommand(), kSmallLevel, BackgroundSolve::Solved, "solved in 7 moves", "DDURRUR"},
      {"one step", kitCommand(), mapText({{0, 0, 3}, {1, 0, 6}}), BackgroundSolve::Solved, "solved in 1 move", "R"},
      {"walled in", kitCommand(), mapText({{0, 0, 3}, {1, 0, 1}, {0, 1, 1}, {5, 5, 6}}), BackgroundSolve::Unsolvable,
       "unsolvable", ""},
      {"no player", kitCommand(), mapText({{5, 5, 6}}), BackgroundSolve::Failed,
       "solver failed: no player on the field (a map needs one cell code 3)", ""},
      {"no such program", {"/nonexistent/morvane-kit"}, kSmallLevel, BackgroundSolve::Failed,
       "solver failed: cannot run /nonexistent/morvane-kit", ""},
      {"gave up", script("echo 'gave up after 1000002 states'; exit 3"), kSmallLevel, BackgroundSolve::GaveUp,
       "gave up after 1000002 states", ""},
      {"gave up at a named limit", script("echo 'gave up after 812 states: memory limit 16 MB'; exit 3"), kSmallLevel,
       BackgroundSolve::GaveUp, "gave up after 812 states: memory limit 16 MB", ""},
      {"a butterfly in the way", script("printf 'solution: RRD\\nmoves: 3\\nstates: 9\\nverified: no\\n'"),
       kSmallLevel, BackgroundSolve::Solved, "solved in 3 moves, but butterflies spoil the replay", "RRD"},
      {"killed", script("kill -9 $$"), kSmallLevel, BackgroundSolve::Failed, "solver failed: stopped by signal 9", ""},
      {"nonsense", script("echo hello"), kSmallLevel, BackgroundSolve::Failed, "solver failed: no answer (status 0)",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BackgroundSolve solver(c.command);
    std::string error;
    ASSERT_TRUE(solver.start(c.map, error)) << error;
    pollWhile(solver, false);
    EXPECT_EQ(solver.state(), c.state);
    EXPECT_EQ(solver.status(), c.status);
    EXPECT_EQ(solver.moves(), c.moves);
    EXPECT_TRUE(leftNothing());
  }
}

TEST_F(BackgroundSolveTest, ALongSearchShowsProgressAndCancelsAtOnce) {
  BackgroundSolve solver(kitCommand());
  std::string error;
  ASSERT_TRUE(solver.start(wideSearchMap(), error)) << error;
  EXPECT_EQ(solver.status(), "solving...");
  // The search takes a second or more: a poll that waited for the child would come back with its answer.
  solver.poll();
  EXPECT_EQ(solver.state(), BackgroundSolve::Running);
  EXPECT_FALSE(fs::is_empty(tmp_));

  pollWhile(solver, true);
  ASSERT_EQ(solver.state(), BackgroundSolve::Running);
  const std::string status = solver.status();
  EXPECT_EQ(status.rfind("solving: ", 0), 0u) << status;
  EXPECT_NE(status.find("00000 states searched"), std::string::npos) << status;
  // The child's own scratch folder is inside the solve's, so one removal takes everything.
  bool scratchInside = false;
  std::error_code ec;
  for (fs::recursive_directory_iterator i(tmp_, ec), end; !ec && i != end; i.increment(ec))
    scratchInside |= i->path().filename().string().rfind("morvane-kit-", 0) == 0;
  EXPECT_TRUE(scratchInside);

  solver.cancel();
  EXPECT_EQ(solver.state(), BackgroundSolve::Idle);
  EXPECT_EQ(solver.status(), "");
  EXPECT_TRUE(leftNothing());
}

TEST_F(BackgroundSolveTest, StartingAgainOrClosingEndsTheRunBefore) {
  std::string error;
  {
    BackgroundSolve solver(kitCommand());
    ASSERT_TRUE(solver.start(wideSearchMap(), error)) << error;
    ASSERT_TRUE(solver.start(kSmallLevel, error)) << error;
    pollWhile(solver, false);
    EXPECT_EQ(solver.status(), "solved in 7 moves");
    EXPECT_TRUE(leftNothing());
    ASSERT_TRUE(solver.start(wideSearchMap(), error)) << error;
  }
  EXPECT_TRUE(leftNothing());
  {
    BackgroundSolve slow(script("sleep 3; echo > ended-by-itself"));
    ASSERT_TRUE(slow.start(kSmallLevel, error)) << error;
    slow.poll();
  }
  EXPECT_FALSE(fs::exists("ended-by-itself"));  // killed, not waited for
  EXPECT_TRUE(leftNothing());
}

TEST_F(BackgroundSolveTest, StartSaysWhyItCannot) {
  setenv("TMPDIR", (tmp_ + "/missing").c_str(), 1);
  BackgroundSolve solver(kitCommand());
  std::string error;
  EXPECT_FALSE(solver.start(kSmallLevel, error));
  EXPECT_EQ(error, "cannot make a temporary folder");
  EXPECT_EQ(solver.state(), BackgroundSolve::Failed);
  EXPECT_EQ(solver.status(), "solver failed: cannot make a temporary folder");
}

}  // namespace

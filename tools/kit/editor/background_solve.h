// SPDX-License-Identifier: MIT
// Solving the level the editor shows without ever freezing its window: the level's map text goes
// into a private temporary folder and this kit program's own `solve FILE --progress` runs on it in
// a child process. The child has its own game record and working directory, so the editor's are
// never touched, and cancelling it frees the search's memory at once.
//
//   BackgroundSolve solver;            // owned by the editor
//   std::string error;
//   solver.start(writeMapText(level), error);   // on the solve key; false: status() says why
//   ...
//   solver.poll();                     // once a frame; never waits
//   statusLine = solver.status();      // "solving: 300000 states searched", "solved in 48 moves"
//   if (solver.state() == BackgroundSolve::Solved) showMoves(solver.moves());
//   solver.cancel();                   // when the level changes or the editor closes
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class BackgroundSolve {
 public:
  enum State { Idle, Running, Solved, Unsolvable, GaveUp, Failed };

  // command: the kit program and any words to pass before its own arguments; the editor runs
  // itself, a test points it at the built kit.
  explicit BackgroundSolve(std::vector<std::string> command = {"/proc/self/exe"});
  ~BackgroundSolve();  // cancels a run still going
  BackgroundSolve(const BackgroundSolve&) = delete;
  BackgroundSolve& operator=(const BackgroundSolve&) = delete;

  // Cancels any run still going and starts solving mapText (a plain map text). False, with one
  // line in error and the state Failed, when the temporary file or the child cannot be made.
  bool start(const std::string& mapText, std::string& error);
  // Reads what the child has printed so far and, once it has ended, its answer. Never waits.
  void poll();
  // Kills and reaps a run still going and removes its files; the state goes back to Idle.
  void cancel();

  State state() const { return state_; }
  // One line for the status bar; empty while Idle.
  std::string status() const;
  // The shortest winning move string (U D L R) once Solved; empty otherwise.
  const std::string& moves() const { return moves_; }

 private:
  void readPipes();
  void finish(int waitStatus);
  void closeRun();

  std::vector<std::string> command_;
  State state_ = Idle;
  pid_t child_ = -1;
  int out_ = -1;  // the child's standard output and error, read ends, non-blocking
  int err_ = -1;
  std::string folder_;  // the private temporary folder: the map text and the child's scratch folder
  std::string outText_;
  std::string errLine_;  // the part of a line of standard error not ended yet
  std::string reason_;   // why it failed: the child's last error line, or what went wrong here
  int64_t states_ = 0;
  std::string limit_;  // what stopped a search that gave up, as the kit names it
  std::string moves_;
  bool verified_ = false;
};

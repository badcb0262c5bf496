// SPDX-License-Identifier: MIT
// Playing a found solution back on the editor's field: the game's own tick on the current game
// record, each move held as a button is held until the player has finished its step, one tick per
// tick period of the real clock, so the route is walked at the game's own speed. The editor loads
// its view of the level into the record before and after.
//
//   SolutionPlayback playback;
//   loadLevelIntoGame(level);
//   playback.start(solver.moves());
//   while (playback.advance()) { draw the field; wait a frame; }   // or until a key stops it
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class SolutionPlayback {
 public:
  // Starts playing moves (U D L R) from the level just loaded into the game record.
  void start(const std::string& moves);
  // Runs the ticks that are due by now. False once the playback is over: every move played, the
  // level won or the player dead, or stopped.
  bool advance();
  void stop() { playing_ = false; }
  bool playing() const { return playing_; }
  // The moves finished so far.
  size_t played() const { return next_; }
  // True when the level was won by the moves played.
  bool won() const { return won_; }

 private:
  void pass();

  std::string moves_;
  size_t next_ = 0;
  int32_t passes_ = 0;  // of the move being played
  uint32_t due_ = 0;    // when the next tick is due
  bool playing_ = false;
  bool won_ = false;
};

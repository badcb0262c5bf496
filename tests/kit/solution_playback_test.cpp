// SPDX-License-Identifier: MIT
// The editor's playback of a solution: the moves walked on the game record at the pace headless
// play walks them, a win noticed as it happens, and a route that does not win played to its end.
#include "editor/solution_playback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/headless.h"
#include "shell/loop.h"
#include "support/legend_field.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace {

class SolutionPlaybackTest : public TempDirTest {};

// Plays moves on field one tick period at a time; the tick periods it took.
int playToTheEnd(SolutionPlayback& playback, const std::string& moves) {
  playback.start(moves);
  int periods = 0;
  while (periods < 10000) {
    advanceFakeClock(tickPeriod);
    ++periods;
    if (!playback.advance()) break;
  }
  return periods;
}

TEST_F(SolutionPlaybackTest, WalksTheMovesAtTheGamesPace) {
  const std::vector<std::string> field = {"@o..", ".###", "#r.."};
  const std::string moves = "RRLLD";  // two pushes, back and down: not a win
  HeadlessRun headless(1, false);
  setLegendField(field);
  headless.beginPlay();
  for (char m : moves) headless.press(m == 'U' ? Up : m == 'D' ? Down : m == 'L' ? Left : Right);
  const HeadlessReport walked = headless.report();

  setLegendField(field);
  headless.beginPlay();
  SolutionPlayback playback;
  const int periods = playToTheEnd(playback, moves);
  EXPECT_FALSE(playback.won());
  EXPECT_EQ(playback.played(), moves.size());
  EXPECT_EQ(fieldLegend(walked.playerX, walked.playerY), '@');
  EXPECT_EQ(fieldLegend(3, 0), 'o');
  // One tick a period, each move held as long as headless play holds it; the last period finds
  // nothing left to play.
  EXPECT_EQ(periods, walked.ticks + 1);
}

TEST_F(SolutionPlaybackTest, StopsAtTheWin) {
  HeadlessRun headless(1, false);
  setLegendField({"@.r", "..."});
  headless.beginPlay();
  SolutionPlayback playback;
  playToTheEnd(playback, "RRDD");
  EXPECT_TRUE(playback.won());
  EXPECT_EQ(playback.played(), 4u);  // a win ends the playback with every move counted
  EXPECT_EQ(fieldLegend(2, 0), '.');  // the red eaten; the moves after it are never walked
  EXPECT_EQ(fieldLegend(1, 0), '@');
}

}  // namespace

// SPDX-License-Identifier: MIT
// The solver on small fields drawn in the legend: the length of the shortest solution of levels
// that need the rules (pushes, a crate parked in a corner, smashes, the freeze, the purple
// mushroom's cost, hats, wells as obstacles), every solution proved by playing it headless; the
// unsolvable answer only after every state; each limit named when it stops a search; and the
// progress reports that can stop one.
#include "solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/headless.h"
#include "support/legend_field.h"
#include "support/test_support.h"

namespace {

class SolverTest : public TempDirTest {};

// Six crates on an open field and the only red mushroom in the corner behind crates two deep,
// which no push can ever move: a search that only ends when every state is seen.
const std::vector<std::string> kWideField = {
    "@................", ".................", ".................", "...o...o.........",
    "...........o.....", ".....o...........", ".........o.......", ".............o...",
    "................o", "................o", "..............oor"};

SolveLimits upTo(int64_t states) {  // the other limits as the kit's defaults leave them
  SolveLimits limits;
  limits.maxStates = states;
  return limits;
}

TEST_F(SolverTest, FindsAShortestSolutionThatPlaysToAWin) {
  struct Case {
    const char* what;
    std::vector<std::string> field;
    int life;
    int moves;  // the length of a shortest solution; 0 for none
  };
  const Case cases[] = {
      {"walk and eat", {"@.r"}, 100, 2},
      {"the nearer red first", {"r@..r"}, 100, 5},
      {"push the crate round the corner", {"@o..#", "##.##", "##r##", "#####"}, 100, 4},
      {"the crate parked in the corner clears the way",
       {"#########", "####.####", "#@..o..r#", "#....####", "#########"}, 100, 8},
      {"the crate is pushed before the blue freezes it", {"#######", "#rb@o.#", "####r##", "#######"}, 100, 6},
      {"the blue freezes the crate over the red", {"########", "#@b.o..#", "####r###", "########"}, 100, 0},
      {"a frozen crate blocks for good", {"@bo.r", "#####"}, 100, 0},
      {"golden smashes the steel", {"g@#r", "###"}, 100, 4},
      {"two crates in a row do not move", {"wwwwww", "w@oorw", "wwwwww"}, 100, 0},
      {"golden smashes the crate that cannot move", {"wwwwww", "wg@orw", "wwwwww"}, 100, 4},
      {"a purple to pay on the only way", {"@pr", "###"}, 100, 2},
      {"a purple too many kills", {"@.pr", ".#.#", ".pp"}, 100, 3},
      {"a third purple mushroom kills", {"@ppp.r", "######"}, 100, 0},
      {"the short way's purple is one too many", {"########", "#@p.ppr#", "#...####", "########"}, 100, 7},
      {"the red pays for the purples", {"#######", "#@rppr#", "#######"}, 71, 4},
      {"without the red's life the purples kill", {"#######", "#@pprr#", "#######"}, 71, 0},
      {"a hat is put on on the way", {"@1r"}, 100, 2},
      {"a well is a wall", {"@w.r", "...."}, 100, 5},
      {"a red walled in", {"@....#", "####.#", "r#...#", "######"}, 100, 0},
      {"sixty pieces, a hat on every cell of the way",
       {"@1111111111111111", "11111111111111111", "11111111111111111", "111111111r"}, 100, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessRun run(1, false);
    setLegendField(c.field);
    run.beginPlay();
    game().player(0).life = c.life;
    SolveResult result = solveLevel(upTo(100000));
    if (c.moves == 0) {
      EXPECT_EQ(result.outcome, SolveResult::Unsolvable);
      continue;
    }
    ASSERT_EQ(result.outcome, SolveResult::Solved);
    EXPECT_EQ(static_cast<int>(result.moves.size()), c.moves) << result.moves;
    for (char m : result.moves) run.press(m == 'U' ? Up : m == 'D' ? Down : m == 'L' ? Left : Right);
    EXPECT_TRUE(run.report().complete) << result.moves;
  }
}

// The search is only shortest while its bound never overestimates: at every position along a
// shortest solution the bound is at most the presses left, and one step from the last red exactly
// one. (Every press that acts also steps, so a bound one too high finds solutions just as short;
// only this shows it.) Each position is searched afresh, so none holds the purple power or the
// freeze, which every search starts without.
TEST_F(SolverTest, TheBoundNeverExceedsThePressesLeft) {
  const std::vector<std::vector<std::string>> fields = {
      {"@.r"},
      {"r@..r"},
      {"@o..#", "##.##", "##r##", "#####"},
      {"#######", "#@rppr#", "#######"},
      {"@1r"},
      {"@w.r", "...."},
  };
  for (const auto& field : fields) {
    SCOPED_TRACE(field[0]);
    HeadlessRun run(1, false);
    setLegendField(field);
    run.beginPlay();
    const SolveResult result = solveLevel(upTo(100000));
    ASSERT_EQ(result.outcome, SolveResult::Solved);
    const int total = static_cast<int>(result.moves.size());
    for (int i = 0; i < total; ++i) {
      const int bound = solveLowerBound();
      EXPECT_LE(bound, total - i) << "after " << result.moves.substr(0, i);
      if (i == total - 1) {
        EXPECT_EQ(bound, 1) << "one press from the win";
      }
      const char m = result.moves[i];
      run.press(m == 'U' ? Up : m == 'D' ? Down : m == 'L' ? Left : Right);
    }
  }
}

TEST_F(SolverTest, GivesUpOnlyAtALimitAndNamesIt) {
  HeadlessRun run(1, false);
  setLegendField(kWideField);
  run.beginPlay();
  SolveResult states = solveLevel(upTo(500));
  EXPECT_EQ(states.outcome, SolveResult::GaveUp);
  EXPECT_EQ(states.limit, SolveResult::StateLimit);
  EXPECT_EQ(states.states, 500);
  EXPECT_TRUE(states.moves.empty());

  SolveLimits small;
  small.maxBytes = 16 << 20;
  SolveResult memory = solveLevel(small);
  EXPECT_EQ(memory.outcome, SolveResult::GaveUp);
  EXPECT_EQ(memory.limit, SolveResult::MemoryLimit);
  EXPECT_LE(memory.peakBytes, small.maxBytes);
  EXPECT_GT(memory.states, 1000);

  SolveLimits brief;
  brief.maxSeconds = 0.05;
  SolveResult time = solveLevel(brief);
  EXPECT_EQ(time.outcome, SolveResult::GaveUp);
  EXPECT_EQ(time.limit, SolveResult::TimeLimit);
}

TEST_F(SolverTest, ReportsProgressAndStopsWhenAsked) {
  HeadlessRun run(1, false);
  setLegendField(kWideField);
  run.beginPlay();
  std::vector<int64_t> reports;
  SolveResult stopped = solveLevel(upTo(1000000), [&reports](int64_t states) {
    reports.push_back(states);
    return reports.size() < 2;
  });
  EXPECT_EQ(reports, (std::vector<int64_t>{kSolveProgressEvery, 2 * kSolveProgressEvery}));
  EXPECT_EQ(stopped.outcome, SolveResult::GaveUp);
  EXPECT_EQ(stopped.limit, SolveResult::Stopped);
  EXPECT_EQ(stopped.states, 2 * kSolveProgressEvery);
}

}  // namespace

// The breadth-first solver on small fields drawn in the legend: shortest solutions that use the
// rules (pushes, smashes, the freeze, the purple mushroom's cost, hats, wells as obstacles),
// every solution proved by playing it headless, the unsolvable and give-up answers, and the
// progress reports that can stop a search.
#include "solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/headless.h"
#include "support/legend_field.h"
#include "support/test_support.h"

namespace {

class SolverTest : public TempDirTest {};

TEST_F(SolverTest, FindsAShortestSolutionThatPlaysToAWin) {
  struct Case {
    const char* what;
    std::vector<std::string> field;
    const char* moves;  // the one shortest solution
  };
  const Case cases[] = {
      {"walk and eat", {"@.r"}, "RR"},
      {"the nearer red first", {"r@..r"}, "LRRRR"},
      {"push the crate round the corner", {"@o..#", "##.##", "##r##", "#####"}, "RRDD"},
      {"golden smashes the steel", {"g@#r", "###"}, "LRRR"},
      {"a frozen crate blocks for good", {"@bo.r", "#####"}, ""},
      {"a purple too many kills", {"@.pr", ".#.#", ".pp"}, "RRR"},
      {"a third purple mushroom kills", {"@ppp.r", "######"}, ""},
      {"a hat is put on on the way", {"@1r"}, "RR"},
      {"a well is a wall", {"@w.r", "...."}, "DRRUR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessRun run(1, false);
    setLegendField(c.field);
    run.beginPlay();
    SolveResult result = solveLevel(100000);
    if (c.moves[0] == '\0') {
      EXPECT_EQ(result.outcome, SolveResult::Unsolvable);
      continue;
    }
    ASSERT_EQ(result.outcome, SolveResult::Solved);
    EXPECT_EQ(result.moves, c.moves);
    for (char m : result.moves) run.press(m == 'U' ? Up : m == 'D' ? Down : m == 'L' ? Left : Right);
    EXPECT_TRUE(run.report().complete);
  }
}

TEST_F(SolverTest, SaysWhenNoSolutionExistsOrTheSearchIsTooBig) {
  HeadlessRun run(1, false);
  setLegendField({"@....#", "####.#", "r#...#", "######"});
  run.beginPlay();
  SolveResult walledIn = solveLevel(100000);
  EXPECT_EQ(walledIn.outcome, SolveResult::Unsolvable);
  EXPECT_EQ(walledIn.states, 9);  // the nine cells the player can reach

  setLegendField({"@................", ".................", "................r"});
  SolveResult cut = solveLevel(20);
  EXPECT_EQ(cut.outcome, SolveResult::GaveUp);
  EXPECT_TRUE(cut.moves.empty());
}

TEST_F(SolverTest, ReportsProgressAndStopsWhenAsked) {
  HeadlessRun run(1, false);
  // Crates on an open field and a walled-in red: far more states than the test lets it search.
  setLegendField({"@................", "...o.............", ".......o.....o...", "....o............",
                  "..........o......", "...............##", "...............#r"});
  run.beginPlay();
  std::vector<int64_t> reports;
  SolveResult stopped = solveLevel(1000000, [&reports](int64_t states) {
    reports.push_back(states);
    return reports.size() < 2;
  });
  EXPECT_EQ(reports, (std::vector<int64_t>{kSolveProgressEvery, 2 * kSolveProgressEvery}));
  EXPECT_EQ(stopped.outcome, SolveResult::GaveUp);
  // It stops within the state it was expanding: at most three more found.
  EXPECT_GE(stopped.states, 2 * kSolveProgressEvery);
  EXPECT_LE(stopped.states, 2 * kSolveProgressEvery + 3);
}

}  // namespace

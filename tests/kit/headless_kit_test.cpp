// morvane-kit run and solve from the outside: their error table, the report's layout, the
// recorded random-level games (engine regressions) and every shipped level won by its stored
// solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

class HeadlessKitTest : public TempDirTest {};

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The cell codes of a 17 x 11 map, column by column: all empty but the given (x, y) codes.
std::string mapText(const std::vector<std::vector<int>>& cells) {
  std::vector<int> codes(187, 16);
  for (const std::vector<int>& c : cells) codes[static_cast<size_t>(c[0] * 11 + c[1])] = c[2];
  std::string text;
  for (int code : codes) text += std::to_string(code) + " ";
  return text + "\n";
}

TEST_F(HeadlessKitTest, RunAndSolveFailWithOneLineAndAStatus) {
  writeFile("nobody.txt", mapText({{4, 4, 6}}));
  writeFile("binary.txt", std::string("\x01\x02\x03", 3));
  writeFile("words.txt", "crate crate player");
  writeFile("blank.txt", "  \n ");
  writeFile("plain-named.mrl", mapText({{1, 1, 3}, {4, 4, 6}}));
  writeFile("ok.txt", mapText({{1, 1, 3}, {4, 4, 6}}));
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"run", 2, "usage: morvane-kit run LEVEL"},
      {"run ok.txt --moves", 2, "usage: morvane-kit run LEVEL"},
      {"run ok.txt --speed 3", 2, "usage: morvane-kit run LEVEL"},
      {"run ok.txt --moves RRx", 1, "morvane-kit: bad move 'x' at position 3 of MOVES (use U D L R and .)"},
      {"run ok.txt --seed -1", 1, "morvane-kit: --seed takes a whole number"},
      {"run ok.txt --console psp", 1, "morvane-kit: --console takes gp2x or wiz"},
      {"run missing.txt", 1, "morvane-kit: missing.txt: no such level file"},
      {"run binary.txt", 1, "morvane-kit: binary.txt: not a plain map text (byte 0 is not text)"},
      {"run blank.txt", 1, "morvane-kit: blank.txt: empty map"},
      {"run words.txt", 1, "morvane-kit: words.txt: not a plain map text (no cell code at its start)"},
      {"run plain-named.mrl", 1, "morvane-kit: plain-named.mrl: not a map file of this build"},
      {"run nobody.txt", 1, "morvane-kit: nobody.txt: no player on the field"},
      {"solve", 2, "usage: morvane-kit solve LEVEL"},
      {"solve ok.txt --max-states 0", 1, "morvane-kit: --max-states takes a whole number"},
      {"solve missing.txt", 1, "morvane-kit: missing.txt: no such level file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    KitRun r = kit(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

TEST_F(HeadlessKitTest, RunReportsWhereTheRunEndedAndSolveFindsTheShortestWin) {
  // Player at (1, 1), red mushrooms at (4, 1) and (1, 3), a crate at (2, 1) that is pushed once
  // and then stuck against the red.
  writeFile("level.txt", mapText({{1, 1, 3}, {4, 1, 6}, {1, 3, 6}, {2, 1, 0}}));
  KitRun run = kit("run level.txt --moves RR.D");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "level complete: no\ndead: no\nlife: 100\nscore: 0\npurple: no\nhat: 0\nplayer: 2 2\n"
            "moves made: 2\nmoves refused: 1\nticks: 28\nfield:\n"
            ".................\n...or............\n..@..............\n.r...............\n"
            ".................\n.................\n.................\n.................\n"
            ".................\n.................\n.................\n");

  KitRun solve = kit("solve level.txt");
  ASSERT_EQ(solve.status, 0) << solve.output;
  EXPECT_EQ(solve.output, "solution: DDURURR\nmoves: 7\nstates: 297\nverified: yes\n");
  writeFile("walled.txt", mapText({{0, 0, 3}, {1, 0, 1}, {0, 1, 1}, {5, 5, 6}}));
  KitRun none = kit("solve walled.txt");
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.output, "unsolvable (1 states)\n");
}

// Each file under tests/fixtures/games holds the kit's arguments on its first line and the
// report they gave when it was recorded.
TEST_F(HeadlessKitTest, RecordedRandomGamesStillEndTheSameWay) {
  int games = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(MORVANE_FIXTURES) / "games")) {
    if (e.path().extension() != ".game") continue;
    const std::string text = fileText(e.path());
    const size_t eol = text.find('\n');
    SCOPED_TRACE(e.path().filename().string() + ": morvane-kit " + text.substr(0, eol));
    KitRun r = kit(text.substr(0, eol));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, text.substr(eol + 1));
    ++games;
  }
  EXPECT_GE(games, 3);
}

// Every pack of the default data: levels numbered from 1 without a gap, each with a stored
// solution beside it that still wins it.
TEST_F(HeadlessKitTest, EveryShippedLevelIsWonByItsStoredSolution) {
  std::istringstream packs(fileText(fs::path(MORVANE_ASSETS) / "levelpacks.txt"));
  std::string pack;
  int packCount = 0;
  while (packs >> pack) {
    ++packCount;
    const fs::path folder = fs::path(MORVANE_ASSETS) / "levels" / pack;
    int level = 1;
    for (;; ++level) {
      const fs::path map = folder / (pack + std::to_string(level) + ".txt");
      if (!fs::exists(map)) break;
      SCOPED_TRACE(map.string());
      const fs::path solution = folder / (pack + std::to_string(level) + ".solution");
      ASSERT_TRUE(fs::exists(solution));
      std::string moves = fileText(solution);
      moves.erase(moves.find_last_not_of(" \n") + 1);
      KitRun r = kit("run " + map.string() + " --moves " + moves);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.output.rfind("level complete: yes\n", 0), 0u) << r.output;
    }
    EXPECT_GT(level, 1) << pack << " has no level 1";
  }
  EXPECT_GE(packCount, 2);
}

}  // namespace

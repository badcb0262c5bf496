// SPDX-License-Identifier: MIT
// morvane-kit run and solve from the outside: their error table, the report's layout, the
// recorded random-level games (engine regressions) and every shipped level won by its stored
// solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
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
      {"run ok.txt --life 0", 1, "morvane-kit: --life takes a whole number 1..1000000"},
      {"run ok.txt --score 1e3", 1, "morvane-kit: --score takes a whole number"},
      {"run ok.txt --life", 2, "usage: morvane-kit run LEVEL"},
      {"run missing.txt", 1, "morvane-kit: missing.txt: no such level file"},
      {"run binary.txt", 1, "morvane-kit: binary.txt: not a plain map text (byte 0 is not text)"},
      {"run blank.txt", 1, "morvane-kit: blank.txt: empty map"},
      {"run words.txt", 1, "morvane-kit: words.txt: not a plain map text (no cell code at its start)"},
      {"run plain-named.mrl", 1, "morvane-kit: plain-named.mrl: not a map file of this build"},
      {"run nobody.txt", 1, "morvane-kit: nobody.txt: no player on the field"},
      {"solve", 2, "usage: morvane-kit solve LEVEL"},
      {"solve ok.txt --max-states 0", 1, "morvane-kit: --max-states takes a whole number"},
      {"solve ok.txt --life 1000001", 1, "morvane-kit: --life takes a whole number 1..1000000"},
      {"solve ok.txt --life 50 --speed 3", 2, "usage: morvane-kit solve LEVEL"},
      {"solve ok.txt --max-states", 2, "usage: morvane-kit solve LEVEL"},
      {"solve ok.txt --max-memory 15", 1, "morvane-kit: --max-memory takes megabytes 16..1048576"},
      {"solve ok.txt --max-seconds 0", 1, "morvane-kit: --max-seconds takes a whole number"},
      {"solve missing.txt", 1, "morvane-kit: missing.txt: no such level file"},
      {"solve ok.txt --progress --life", 2, "usage: morvane-kit solve LEVEL"},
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
  EXPECT_EQ(solve.output, "solution: DDURRUR\nmoves: 7\nstates: 8\nverified: yes\n");
  writeFile("walled.txt", mapText({{0, 0, 3}, {1, 0, 1}, {0, 1, 1}, {5, 5, 6}}));
  KitRun none = kit("solve walled.txt");
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.output, "unsolvable (1 states)\n");
}

// The limit that stopped a search is named with its value.
TEST_F(HeadlessKitTest, SolveNamesTheLimitItGaveUpAt) {
  writeFile("wide.txt", wideSearchMap());
  KitRun memory = kit("solve wide.txt --max-memory 16");
  EXPECT_EQ(memory.status, 3);
  EXPECT_EQ(memory.output.rfind("gave up after ", 0), 0u) << memory.output;
  EXPECT_NE(memory.output.find(" states: memory limit 16 MB\n"), std::string::npos) << memory.output;
  KitRun time = kit("solve wide.txt --max-seconds 1");
  EXPECT_EQ(time.status, 3);
  EXPECT_NE(time.output.find(" states: time limit 1 s\n"), std::string::npos) << time.output;
}

// Progress lines go to standard error alone, so standard output is the same with or without them.
TEST_F(HeadlessKitTest, SolveProgressLeavesTheAnswerAsItWas) {
  writeFile("wide.txt", wideSearchMap());
  KitRun plain = kit("solve wide.txt --max-states 250000", "2>plain-errors.txt");
  KitRun progress = kit("solve wide.txt --progress --max-states 250000", "2>progress.txt");
  EXPECT_EQ(plain.status, 3);
  EXPECT_EQ(progress.status, 3);
  EXPECT_EQ(progress.output, plain.output);
  EXPECT_EQ(plain.output, "gave up after 250000 states: state limit 250000\n");
  EXPECT_EQ(readFile("plain-errors.txt"), "");
  EXPECT_EQ(readFile("progress.txt"), "searched: 100000 states\nsearched: 200000 states\n");
}

// The life and score a player carries in from earlier levels: the only way on is through a purple
// mushroom (life - 40, score + 150) to the red one behind it.
TEST_F(HeadlessKitTest, RunAndSolveStartFromTheCarriedLifeAndScore) {
  writeFile("purple.txt", mapText({{0, 0, 3}, {1, 0, 7}, {2, 0, 6}, {0, 1, 1}, {1, 1, 1}}));
  KitRun run = kit("run purple.txt --moves RR --score 5 --life 41");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.rfind("level complete: yes\ndead: no\nlife: 11\nscore: 205\n", 0), 0u) << run.output;
  KitRun dies = kit("run purple.txt --moves RR --life 40");
  EXPECT_EQ(dies.output.rfind("level complete: no\ndead: yes\n", 0), 0u) << dies.output;

  KitRun enough = kit("solve purple.txt --life 41 --max-states 100");
  EXPECT_EQ(enough.output, "solution: RR\nmoves: 2\nstates: 3\nverified: yes\n");
  KitRun tooLittle = kit("solve purple.txt --life 40");
  EXPECT_EQ(tooLittle.status, 3);
  EXPECT_EQ(tooLittle.output, "unsolvable (1 states)\n");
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

// The red mushrooms, wells and butterflies in the 11 rows of a level picture.
// The life a new game, and so a practice run, starts with.
constexpr int kNewGameLife = 100;

struct Gains {
  int reds = 0;
  int purples = 0;
  int wells = 0;
  int butterflies = 0;
};
Gains gainsOf(const std::string& picture) {
  std::istringstream lines(picture);
  std::string row;
  Gains g;
  for (int y = 0; y < 11 && std::getline(lines, row); ++y) {
    g.reds += static_cast<int>(std::count(row.begin(), row.end(), 'r'));
    g.purples += static_cast<int>(std::count(row.begin(), row.end(), 'p'));
    g.wells += static_cast<int>(std::count(row.begin(), row.end(), 'w'));
    g.butterflies += static_cast<int>(std::count(row.begin(), row.end(), 'f'));
  }
  return g;
}

// The value of the report line "name: value".
std::string reportValue(const std::string& report, const std::string& name) {
  const std::string key = "\n" + name + ": ";
  const size_t from = report.find(key) + key.size();
  return report.substr(from, report.find('\n', from) - from);
}

// Every pack of the default data: levels numbered from 1 without a gap, each won by the stored
// solution beside it, played with the life and score the solutions of the levels before it left.
// A level that teaches a danger has a careless route beside it (<pack><n>.careless). Played with
// the most life a player can carry in (100, 10 for every red mushroom of the levels before it and
// 500 for every well before it, as a bonus level holds at most 50 reds), and in a practice run with
// a new game's life, it must cost what the hint warns of: the player dies or, on a level with
// butterflies, ends with less life than the stored solution leaves from the same start (a strike
// the solution's waits or hat avoid).
TEST_F(HeadlessKitTest, EveryShippedLevelIsWonByItsStoredSolutionWithTheLifeCarriedIn) {
  std::istringstream packs(fileText(fs::path(MORVANE_ASSETS) / "levelpacks.txt"));
  std::string pack;
  int packCount = 0, careless = 0;
  while (packs >> pack) {
    ++packCount;
    const fs::path folder = fs::path(MORVANE_ASSETS) / "levels" / pack;
    std::string life = "100", score = "0";
    int mostLife = 100;
    int level = 1;
    for (;; ++level) {
      const std::string stem = (folder / (pack + std::to_string(level))).string();
      if (!fs::exists(stem + ".txt")) break;
      SCOPED_TRACE(stem + ".txt");
      ASSERT_TRUE(fs::exists(stem + ".solution"));
      std::string moves = fileText(stem + ".solution");
      moves.erase(moves.find_last_not_of(" \n") + 1);
      KitRun r = kit("run " + stem + ".txt --life " + life + " --score " + score + " --moves " + moves);
      EXPECT_EQ(r.status, 0);
      ASSERT_EQ(r.output.rfind("level complete: yes\n", 0), 0u) << r.output;
      life = reportValue(r.output, "life");
      score = reportValue(r.output, "score");

      const Gains g = gainsOf(fileText(stem + ".txt"));
      if (fs::exists(stem + ".careless")) {
        std::string route = fileText(stem + ".careless");
        route.erase(route.find_last_not_of(" \n") + 1);
        for (int startLife : {mostLife, kNewGameLife}) {
          const std::string start = "run " + stem + ".txt --life " + std::to_string(startLife) + " --moves ";
          const std::string c = kit(start + route).output;
          if (g.butterflies == 0) {
            EXPECT_EQ(reportValue(c, "dead"), "yes") << "life " << startLife << "\n" << c;
          } else {
            const std::string careful = kit(start + moves).output;
            EXPECT_LT(std::stoi(reportValue(c, "life")), std::stoi(reportValue(careful, "life"))) << c << careful;
          }
        }
        ++careless;
      }
      mostLife += 10 * g.reds + 500 * g.wells;
    }
    EXPECT_GT(level, 1) << pack << " has no level 1";
  }
  EXPECT_GE(packCount, 2);
  EXPECT_GE(careless, 1);
}

// What the shipped hints state holds whichever way the level is reached: in a full run, with the
// most life a player can carry in and a score carried in, and in a practice run, with a new game's
// life and no score. Every pack level has a hint; a hint that counts reds or purples counts the
// map's; the strike and the hat do what Tutorial 7 and 8 say, played along their routes.
TEST_F(HeadlessKitTest, EveryHintHoldsInAFullRunAndInAPracticeRun) {
  struct Stated {
    const char* level;
    const char* route;  // the stored route beside the level: "solution" or "careless"
    int (*life)(int lifeIn);
    int (*score)(int scoreIn);
  };
  const Stated stated[] = {
      // Struck on the way, then both reds: a third of the life and a sixth of the score go.
      {"Tutorial7", "careless", [](int l) { return l - l / 3 + 20; }, [](int s) { return s - s / 6 + 100; }},
      // Struck bare-headed, then the red.
      {"Tutorial8", "careless", [](int l) { return l - l / 3 + 10; }, [](int s) { return s - s / 6 + 50; }},
      // The hat takes the strike: the life is spared, the hat's points go with it.
      {"Tutorial8", "solution", [](int l) { return l + 10; }, [](int s) { return s + 50; }},
  };
  const char* const numbers[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                 "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen"};
  std::istringstream packs(fileText(fs::path(MORVANE_ASSETS) / "levelpacks.txt"));
  std::string pack;
  int checked = 0;
  while (packs >> pack) {
    int mostLife = kNewGameLife;
    for (int level = 1;; ++level) {
      const std::string name = pack + std::to_string(level);
      const fs::path stem = fs::path(MORVANE_ASSETS) / "levels" / pack / name;
      if (!fs::exists(stem.string() + ".txt")) break;
      SCOPED_TRACE(name);
      const std::string picture = fileText(stem.string() + ".txt");
      const Gains g = gainsOf(picture);
      const size_t hintAt = picture.find("\nhint ");
      ASSERT_NE(hintAt, std::string::npos) << "no hint";
      std::istringstream hint(picture.substr(hintAt + 6, picture.find('\n', hintAt + 1) - hintAt - 6));
      std::string word, previous;
      while (hint >> word) {
        std::transform(word.begin(), word.end(), word.begin(), ::tolower);
        word.erase(std::remove_if(word.begin(), word.end(), [](char c) { return !std::isalpha(c); }), word.end());
        const auto number = std::find(std::begin(numbers), std::end(numbers), previous);
        const int count = static_cast<int>(number - std::begin(numbers));
        if (number != std::end(numbers) && (word == "red" || word == "reds")) {
          EXPECT_EQ(count, g.reds) << word;
        }
        if (number != std::end(numbers) && (word == "purple" || word == "purples")) {
          EXPECT_EQ(count, g.purples) << word;
        }
        previous = word;
      }
      for (const Stated& s : stated) {
        if (name != s.level) continue;
        std::string route = fileText(stem.string() + "." + s.route);
        route.erase(route.find_last_not_of(" \n") + 1);
        for (const auto& [life, score] : {std::pair{mostLife, 600}, std::pair{kNewGameLife, 0}}) {
          const std::string r = kit("run " + stem.string() + ".txt --life " + std::to_string(life) + " --score " +
                                    std::to_string(score) + " --moves " + route).output;
          EXPECT_EQ(reportValue(r, "life"), std::to_string(s.life(life))) << s.route << " from life " << life << "\n" << r;
          EXPECT_EQ(reportValue(r, "score"), std::to_string(s.score(score))) << s.route << " from score " << score;
          ++checked;
        }
      }
      mostLife += 10 * g.reds + 500 * g.wells;
    }
  }
  EXPECT_EQ(checked, 2 * static_cast<int>(std::size(stated)));
}

// The benchmark's open-field drafts (bench/levels) are each won by the solution stored beside it.
TEST_F(HeadlessKitTest, EveryBenchmarkDraftIsWonByItsStoredSolution) {
  const fs::path folder = fs::path(MORVANE_ASSETS).parent_path() / "bench" / "levels";
  int drafts = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".txt") continue;
    SCOPED_TRACE(e.path().string());
    fs::path solution = e.path();
    solution.replace_extension(".solution");
    std::string moves = fileText(solution);
    moves.erase(moves.find_last_not_of(" \n") + 1);
    ASSERT_FALSE(moves.empty());
    KitRun r = kit("run " + e.path().string() + " --moves " + moves);
    EXPECT_EQ(r.output.rfind("level complete: yes\n", 0), 0u) << r.output;
    ++drafts;
  }
  EXPECT_GE(drafts, 12);
}

}  // namespace

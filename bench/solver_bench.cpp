// SPDX-License-Identifier: MIT
// The level solver on the shipped levels and on the open-field drafts of bench/levels: one solve
// of each, with the moves of its solution, the states it stored and the most memory its tables
// held, then the slowest and the median of each group. Targets: every shipped level within 1 s;
// every draft within 10 s and 1 GB, the median draft within 1 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless_level.h"
#include "solver.h"

namespace fs = std::filesystem;

namespace {

struct Measured {
  double seconds = 0;
  int64_t peakBytes = 0;
};
std::map<std::string, std::vector<Measured>> groups;

void solveOnce(benchmark::State& state, const std::string& group, const std::string& level) {
  for (auto _ : state) {
    ScratchDir scratch;
    std::unique_ptr<HeadlessRun> run;
    std::string error;
    if (!startHeadlessLevel(level, 1, false, CarriedIn(), scratch, run, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    SolveLimits limits;
    limits.maxSeconds = 60;
    const auto start = std::chrono::steady_clock::now();
    const SolveResult result = solveLevel(limits);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (result.outcome != SolveResult::Solved) {
      state.SkipWithError(result.outcome == SolveResult::GaveUp ? "gave up" : "unsolvable");
      return;
    }
    state.counters["moves"] = static_cast<double>(result.moves.size());
    state.counters["states"] = static_cast<double>(result.states);
    state.counters["peak_MB"] = static_cast<double>(result.peakBytes) / (1 << 20);
    groups[group].push_back({seconds, result.peakBytes});
  }
}

void registerLevels(const std::string& group, const fs::path& folder) {
  std::vector<fs::path> levels;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
    if (e.path().extension() == ".txt") levels.push_back(e.path());
  std::sort(levels.begin(), levels.end());
  for (const fs::path& level : levels) {
    const std::string path = fs::absolute(level).string();
    benchmark::RegisterBenchmark((group + "/" + level.stem().string()).c_str(),
                                 [group, path](benchmark::State& state) { solveOnce(state, group, path); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerLevels("shipped", fs::path(MORVANE_SOURCE) / "assets" / "levels");
  registerLevels("draft", fs::path(MORVANE_SOURCE) / "bench" / "levels");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (auto& [group, measured] : groups) {
    std::sort(measured.begin(), measured.end(), [](const Measured& a, const Measured& b) { return a.seconds < b.seconds; });
    int64_t peak = 0;
    for (const Measured& m : measured) peak = std::max(peak, m.peakBytes);
    std::printf("%s levels solved: %zu, slowest %.3f s, median %.3f s, most memory %.1f MB\n", group.c_str(),
                measured.size(), measured.back().seconds, measured[measured.size() / 2].seconds,
                static_cast<double>(peak) / (1 << 20));
  }
  benchmark::Shutdown();
  return 0;
}

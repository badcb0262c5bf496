// SPDX-License-Identifier: MIT
// Time of the tap-to-walk path search in its two worst cases: corner to corner over an empty
// field (every cell expanded) and a goal walled in (every other cell expanded, no route).
#include <benchmark/benchmark.h>

#include <vector>

#include "player/path_search.h"
#include "support/scene.h"

namespace {

void runSearch(benchmark::State& state, SearchCase which) {
  if (!setUpBenchScene(BenchScene::HintVeil)) {
    state.SkipWithError("no SDL or data folder");
    return;
  }
  setUpSearchField(which);
  PathSearch search;
  std::vector<GridPos> route;
  route.reserve(kCellCount);
  for (auto _ : state) {
    route.clear();
    benchmark::DoNotOptimize(search.findPath(route, GridPos(0, 0), GridPos(kSearchGoalX, kSearchGoalY)));
  }
  tearDownBenchScene();
}

void BM_SearchCornerToCorner(benchmark::State& state) { runSearch(state, SearchCase::CornerToCorner); }
void BM_SearchUnreachable(benchmark::State& state) { runSearch(state, SearchCase::Unreachable); }

BENCHMARK(BM_SearchCornerToCorner);
BENCHMARK(BM_SearchUnreachable);

}  // namespace

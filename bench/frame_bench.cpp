// SPDX-License-Identifier: MIT
// Time of one rendered frame in the two heaviest scenes, and of one game tick over a full field.
#include <benchmark/benchmark.h>

#include "core/renderer.h"
#include "core/tick.h"
#include "support/scene.h"

namespace {

void runFrames(benchmark::State& state, BenchScene scene) {
  if (!setUpBenchScene(scene)) {
    state.SkipWithError("no SDL or data folder");
    return;
  }
  for (auto _ : state) renderFrame();
  tearDownBenchScene();
}

void BM_FrameHintVeil(benchmark::State& state) { runFrames(state, BenchScene::HintVeil); }
void BM_FrameMenuOpen(benchmark::State& state) { runFrames(state, BenchScene::MenuOpen); }

void BM_GameTick(benchmark::State& state) {
  // Play has begun in this scene, so the butterflies take part.
  if (!setUpBenchScene(BenchScene::MenuOpen)) {
    state.SkipWithError("no SDL or data folder");
    return;
  }
  for (auto _ : state) gameTick();
  tearDownBenchScene();
}

BENCHMARK(BM_FrameHintVeil);
BENCHMARK(BM_FrameMenuOpen);
BENCHMARK(BM_GameTick);

}  // namespace

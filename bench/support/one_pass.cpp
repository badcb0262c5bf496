// Runs one frame ("frame", "menu-frame") or one game tick ("tick") of a benchmark scene twice:
// firstPass is the cold one (colour tables still to build), steadyPass the one after it. The
// two have their own names so callgrind can count either (see count_instructions.sh).
#include <cstdio>
#include <cstring>

#include "core/renderer.h"
#include "core/tick.h"
#include "support/scene.h"

namespace {
bool runTick = false;

__attribute__((noinline)) void onePass() {
  if (runTick)
    gameTick();
  else
    renderFrame();
}
}  // namespace

__attribute__((noinline)) void firstPass() { onePass(); }
__attribute__((noinline)) void steadyPass() { onePass(); }

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "";
  runTick = std::strcmp(what, "tick") == 0;
  bool menuFrame = std::strcmp(what, "menu-frame") == 0;
  if (!runTick && !menuFrame && std::strcmp(what, "frame") != 0) {
    std::fprintf(stderr, "usage: %s frame|menu-frame|tick\n", argv[0]);
    return 2;
  }
  if (!setUpBenchScene(menuFrame ? BenchScene::MenuOpen : BenchScene::HintVeil)) {
    std::fprintf(stderr, "cannot set up the scene (SDL or data folder)\n");
    return 1;
  }
  firstPass();
  steadyPass();
  tearDownBenchScene();
  return 0;
}

// Runs exactly one frame ("frame", "menu-frame") or one game tick ("tick") of a benchmark scene,
// so callgrind can count the instructions of that one call (see count_instructions.sh).
#include <cstdio>
#include <cstring>

#include "core/renderer.h"
#include "core/tick.h"
#include "support/scene.h"

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "";
  bool tick = std::strcmp(what, "tick") == 0;
  bool menuFrame = std::strcmp(what, "menu-frame") == 0;
  if (!tick && !menuFrame && std::strcmp(what, "frame") != 0) {
    std::fprintf(stderr, "usage: %s frame|menu-frame|tick\n", argv[0]);
    return 2;
  }
  if (!setUpBenchScene(menuFrame ? BenchScene::MenuOpen : BenchScene::HintVeil)) {
    std::fprintf(stderr, "cannot set up the scene (SDL or data folder)\n");
    return 1;
  }
  if (tick)
    gameTick();
  else
    renderFrame();
  tearDownBenchScene();
  return 0;
}

// SPDX-License-Identifier: MIT
// Runs one frame ("frame", "menu-frame", "play-frame"), one game tick ("tick") or one worst-case
// path search ("search-corner", "search-unreachable") of a benchmark scene twice: firstPass is the
// first of its kind (any colour table the start-up did not fill is built here), steadyPass the one
// after it. The two have their own names so callgrind or the qemu plugin can count either
// (count_instructions.sh, count_arm_instructions.sh).
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/renderer.h"
#include "core/tick.h"
#include "player/path_search.h"
#include "support/scene.h"

namespace {
enum class Work { Frame, MenuFrame, PlayFrame, Tick, SearchCorner, SearchUnreachable };
Work work = Work::Frame;
PathSearch search;
std::vector<GridPos> route;

__attribute__((noinline)) void onePass() {
  switch (work) {
    case Work::Tick:
      gameTick();
      break;
    case Work::SearchCorner:
    case Work::SearchUnreachable:
      route.clear();
      search.findPath(route, GridPos(0, 0), GridPos(kSearchGoalX, kSearchGoalY));
      break;
    default:
      renderFrame();
      break;
  }
}

bool parseWork(const char* what) {
  const struct {
    const char* name;
    Work work;
  } names[] = {{"frame", Work::Frame},
               {"menu-frame", Work::MenuFrame},
               {"play-frame", Work::PlayFrame},
               {"tick", Work::Tick},
               {"search-corner", Work::SearchCorner},
               {"search-unreachable", Work::SearchUnreachable}};
  for (const auto& n : names) {
    if (std::strcmp(what, n.name) == 0) {
      work = n.work;
      return true;
    }
  }
  return false;
}
}  // namespace

__attribute__((noinline)) void firstPass() { onePass(); }
__attribute__((noinline)) void steadyPass() { onePass(); }

int main(int argc, char** argv) {
  if (!parseWork(argc > 1 ? argv[1] : "")) {
    std::fprintf(stderr, "usage: %s frame|menu-frame|play-frame|tick|search-corner|search-unreachable\n", argv[0]);
    return 2;
  }
  // The tick runs with play begun (as with the menu open), so the butterflies fly and strike.
  BenchScene scene = work == Work::MenuFrame || work == Work::Tick ? BenchScene::MenuOpen
                     : work == Work::PlayFrame                      ? BenchScene::Playing
                                                                    : BenchScene::HintVeil;
  if (!setUpBenchScene(scene)) {
    std::fprintf(stderr, "cannot set up the scene (SDL or data folder)\n");
    return 1;
  }
  if (work == Work::SearchCorner) setUpSearchField(SearchCase::CornerToCorner);
  if (work == Work::SearchUnreachable) setUpSearchField(SearchCase::Unreachable);
  route.reserve(kCellCount);
  firstPass();
  steadyPass();
  tearDownBenchScene();
  return 0;
}

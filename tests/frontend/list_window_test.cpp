// SPDX-License-Identifier: MIT
// The rows of a menu list on its panel: what each slot shows for lists that fit and lists that
// scroll, and how the window follows an item, the wheel and a page turned at a mark.
#include <gtest/gtest.h>

#include <string>

#include "frontend/list_window.h"

namespace {
// The panel top to bottom, runs of items as "first..last", "^" and "v" for the marks.
std::string layout(const ListWindow& w) {
  std::string out;
  int32_t runStart = -1, previous = -2;
  auto endRun = [&] {
    if (runStart >= 0) out += (out.empty() ? "" : " ") + std::to_string(runStart) + ".." + std::to_string(previous);
    runStart = -1;
  };
  for (int32_t slot = 0; slot < kListSlots; ++slot) {
    const int32_t item = w.itemInSlot(slot);
    if (item >= 0 && item == previous + 1 && runStart >= 0) {
      previous = item;
      continue;
    }
    endRun();
    if (item >= 0) runStart = previous = item;
    if (item == kSlotMoreAbove) out += out.empty() ? "^" : " ^";
    if (item == kSlotMoreBelow) out += " v";
  }
  endRun();
  return out;
}
}  // namespace

TEST(ListWindow, SlotsOfListsThatFitAndListsThatScroll) {
  const struct {
    int32_t count, top;
    const char* panel;
  } cases[] = {
      {5, 0, "0..4"},           {13, 0, "0..12"},        {13, 5, "0..12"},  // a list that fits never moves
      {14, 0, "0..11 v"},       {14, 2, "^ 2..13"},      {14, 1, "0..11 v"},  // a mark never hides one row
      {33, 0, "0..11 v"},       {33, 3, "^ 3..13 v"},    {33, 21, "^ 21..32"},
      {33, 40, "^ 21..32"},     {33, -4, "0..11 v"},
  };
  for (const auto& c : cases) {
    const ListWindow w{c.count, c.top};
    EXPECT_EQ(layout(w), c.panel) << c.count << " items from " << c.top;
    EXPECT_EQ(w.scrolls(), c.count > kListSlots);
  }
  const ListWindow none{0, 0}, scrolled{33, 3};
  EXPECT_EQ(none.itemInSlot(0), kSlotEmpty);
  EXPECT_EQ(scrolled.itemInSlot(-1), kSlotEmpty);
  EXPECT_EQ(scrolled.itemInSlot(kListSlots), kSlotEmpty);
}

TEST(ListWindow, MovesAsLittleAsNeeded) {
  enum Move { Show, Scroll, Nearest };
  const struct {
    const char* what;
    int32_t count, top;
    Move move;
    int32_t by;
    int32_t expected;  // the new top, or for Nearest the item
  } cases[] = {
      {"a row on the panel", 33, 0, Show, 11, 0},
      {"the row under the bottom mark", 33, 0, Show, 12, 2},
      {"one further down", 33, 2, Show, 13, 3},
      {"the last row", 33, 0, Show, 32, 21},
      {"the row under the top mark", 33, 3, Show, 2, 2},
      {"the second row shows the first", 33, 21, Show, 1, 0},
      {"no such row", 33, 3, Show, 40, 3},
      {"a list that fits", 13, 0, Show, 12, 0},
      {"wheel down from the top skips a mark over one row", 33, 0, Scroll, 1, 2},
      {"wheel up onto that top", 33, 2, Scroll, -1, 0},
      {"wheel down", 33, 5, Scroll, 1, 6},
      {"a page past the end", 33, 20, Scroll, kListPage, 21},
      {"a page past the start", 33, 3, Scroll, -kListPage, 0},
      {"a list that fits", 13, 0, Scroll, 1, 0},
      {"above the panel", 33, 3, Nearest, 0, 3},
      {"below the panel", 33, 3, Nearest, 20, 13},
      {"on the panel", 33, 3, Nearest, 7, 7},
  };
  for (const auto& c : cases) {
    const ListWindow w{c.count, c.top};
    const int32_t got = c.move == Show ? w.showing(c.by).top : c.move == Scroll ? w.scrolledBy(c.by).top : w.nearestShown(c.by);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

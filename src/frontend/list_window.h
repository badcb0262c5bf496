// SPDX-License-Identifier: MIT
// Which rows of a menu list are on its panel. A list that fits shows every row from the top; a
// longer one scrolls, and the panel's first or last slot then shows a mark for the rows out of
// sight above or below. It only answers questions about rows; the pages draw them.
#pragma once
#include <cstdint>

// The rows the pack page's panel holds.
constexpr int32_t kListSlots = 13;
// A click or tap on a mark moves the list this many rows: the rows between the two marks, less
// one that stays in sight.
constexpr int32_t kListPage = kListSlots - 3;
// What a slot shows when it shows no item.
constexpr int32_t kSlotEmpty = -1;
constexpr int32_t kSlotMoreAbove = -2;
constexpr int32_t kSlotMoreBelow = -3;

struct ListWindow {
  // Items in the list.
  int32_t count = 0;
  // The first item on the panel (under the mark above it when it is not 0). Never 1 in a list
  // that scrolls: a mark would then hide a single row.
  int32_t top = 0;

  // True when the list is longer than its panel.
  bool scrolls() const { return count > kListSlots; }
  // The last item on the panel.
  int32_t lastShown() const;
  // The item shown in slot (0 is the panel's top row), or kSlotMoreAbove, kSlotMoreBelow or
  // kSlotEmpty.
  int32_t itemInSlot(int32_t slot) const;
  // The window moved as little as needed to show item.
  ListWindow showing(int32_t item) const;
  // The window moved by rows (down when positive), within the list.
  ListWindow scrolledBy(int32_t rows) const;
  // The item on the panel nearest to item.
  int32_t nearestShown(int32_t item) const;
};

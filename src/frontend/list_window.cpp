// SPDX-License-Identifier: MIT
// The rows of a scrolling menu list: which item each slot of the panel shows, where the marks
// go, and how the window moves to follow the cursor, the wheel or a click on a mark.
#include "frontend/list_window.h"

namespace {
// The largest top: the last items fill every slot below the mark above them.
int32_t maxTop(int32_t count) { return count > kListSlots ? count - (kListSlots - 1) : 0; }

// top as the window uses it: within the list, and 0 for a list that fits or a top of 1.
int32_t usableTop(const ListWindow& w) {
  if (w.top <= 1) return 0;
  const int32_t highest = maxTop(w.count);
  return w.top > highest ? highest : w.top;
}
}  // namespace

int32_t ListWindow::lastShown() const {
  if (!scrolls()) return count - 1;
  const int32_t first = usableTop(*this);
  const int32_t slotsLeft = kListSlots - (first > 0 ? 1 : 0);
  // The rest fits below the mark above, or the last slot gives way to the mark below.
  return count - first <= slotsLeft ? count - 1 : first + slotsLeft - 2;
}

int32_t ListWindow::itemInSlot(int32_t slot) const {
  if (slot < 0 || slot >= kListSlots) return kSlotEmpty;
  const int32_t first = usableTop(*this);
  if (first > 0 && slot == 0) return kSlotMoreAbove;
  const int32_t item = first + slot - (first > 0 ? 1 : 0);
  if (item <= lastShown()) return item;
  return slot == kListSlots - 1 && item < count ? kSlotMoreBelow : kSlotEmpty;
}

ListWindow ListWindow::showing(int32_t item) const {
  ListWindow moved{count, usableTop(*this)};
  if (item < 0 || item >= count) return moved;
  if (item < moved.top) moved.top = item;
  // A top of 1 shows no more rows below than a top of 0, so this steps past it.
  while (item > moved.lastShown()) ++moved.top;
  moved.top = usableTop(moved);
  return moved;
}

ListWindow ListWindow::scrolledBy(int32_t rows) const {
  ListWindow moved{count, usableTop(*this) + rows};
  // Down from the first row goes straight past the top that would hide a single row.
  if (moved.top == 1 && rows > 0) moved.top = 2;
  moved.top = usableTop(moved);
  return moved;
}

int32_t ListWindow::nearestShown(int32_t item) const {
  const int32_t first = usableTop(*this);
  const int32_t last = lastShown();
  return item < first ? first : item > last ? last : item;
}

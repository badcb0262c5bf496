// SPDX-License-Identifier: MIT
// The level-pack list ("levelpacks.txt") and the menu's level-pack page: drawing and selection.
#pragma once
#include <cstdint>

class Menu;

// Fills menu.packNames and menu.packItemCount from "levelpacks.txt" in the working directory.
void readPackList(Menu& menu);
// Desktop builds: fills menu.packLevels with each offered pack's number of levels, the maps
// "maps/<name>1.mrl" onward that follow one another without a gap.
void countPackLevels(Menu& menu);
// Draws the level-pack page onto the back buffer: the pack list (on desktops with each pack's
// progress), or the practice page of the chosen pack; the rows on the panel, with a mark where
// more lie above or below.
void drawPackPage(Menu& menu);
// What the pointer zone of the pack page (pack list or practice page) holding screen row y
// stands for: the item on that row of the panel, kSlotMoreAbove or kSlotMoreBelow for a mark, or
// kSlotEmpty. Row i of the panel answers rows 41 + 15 i to 51 + 15 i on the consoles, and the rows
// as drawn, 14 apart, on desktops.
int32_t packItemAt(const Menu& menu, int32_t y);
// Starts a random run (cursor 0) or the chosen pack, and closes the menu. On desktops a pack with
// progress opens its practice page instead, where item 0 starts the full run and item k a
// practice run from level k.
void selectPack(Menu& menu);

// SPDX-License-Identifier: MIT
// The edited level handed to the game itself: its map text scrambled into the working directory
// as the only map of a pack and loaded by the game's own loader, so the editor shows and plays
// exactly what a pack would. The working directory must be the editor's scratch directory.
#pragma once
#include "level_source.h"

// Writes level as "maps/edit1.mrl" and starts a run of that one-level pack in the current game
// record, as choosing a pack from the menu does: the field, the hint lines and the get-ready
// opening are the game's. The menu and the splash are closed. False when the map could not be
// written whole (the field then holds what the game made of it).
bool loadLevelIntoGame(const LevelSource& level);

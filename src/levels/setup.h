// Placement operations shared by every level builder: a random empty cell, scattered boxes and
// mushrooms standing on a stalk painted into the field background.
#pragma once
#include <cstdint>

#include "core/entity.h"

// A random cell with no occupant.
GridPos randomEmptyCell();
// Puts min+1 .. max boxes, all pushable or all fixed, into random empty cells.
void scatterBoxes(int32_t min, int32_t max, uint8_t pushable);
// Puts one stalked mushroom of variety into cell (x, y) if it is empty.
void placeStalkedMushroom(int32_t x, int32_t y, int32_t variety);
// Puts min+1 .. max stalked mushrooms of variety into random empty cells.
void scatterStalkedMushrooms(int32_t min, int32_t max, int32_t variety);
// Paints the clean field background over gridImage, wiping the stalks of the last level.
void repaintGridImage();

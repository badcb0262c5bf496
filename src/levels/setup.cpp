// (stub)
#include "levels/setup.h"
GridPos randomEmptyCell() { return GridPos(); }
void scatterBoxes(int32_t, int32_t, uint8_t) {}
void placeStalkedMushroom(int32_t, int32_t, int32_t) {}
void scatterStalkedMushrooms(int32_t, int32_t, int32_t) {}
void repaintGridImage() {}

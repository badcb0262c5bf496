// (stub)
#include "levels/map.h"
char hintLines[kHintLines][kHintLineSize];
void scrambleCopy(const char*, const char*, int32_t) {}
void blankFile(const char*) {}
void loadMapLevel() {}
void wrapHint() {}

// (stub)
#include "player/butterfly.h"
void EntButterfly::update() {}
void EntButterfly::draw() {}
void EntButterfly::setUpButterfly(const char*) { kind = KindButterfly; active = 1; }
void EntButterfly::flyMove(int32_t) {}

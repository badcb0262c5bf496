// (stub)
#include "player/hat.h"
void EntHat::draw() {}
void EntHat::setUpHat(int32_t k) { hatKind = k; kind = KindHat; active = 1; }

// (stub)
#include "core/tick.h"
void gameTick() {}

// (stub)
#include "core/renderer.h"
void renderFrame() {}

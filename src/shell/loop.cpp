// (stub)
#include "shell/loop.h"
uint32_t tickPeriod = 33;
uint32_t renderPeriod = 40;
uint32_t lastTickTime = 0;
uint32_t lastRenderTime = 0;
int32_t lastPathTime = 0;
static LoopState state;
LoopState& loopState() { return state; }
void applySystemPeriods(bool wiz) { tickPeriod = wiz ? 10 : 33; renderPeriod = wiz ? 33 : 40; }
void loopPass() {}
int runGame() { return 0; }

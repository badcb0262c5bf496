// (stub)
#include "levels/run.h"
bool firstSetupFlag = true;
void startNewGame() {}
void buildRandomLevel() {}
void advanceLevel() {}
void restartLevel() {}

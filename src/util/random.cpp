// (stub) random numbers
#include "util/random.h"
#include <cstdlib>
int32_t randomRange(int32_t lo, int32_t hi) { return lo + std::rand() % (hi - lo); }
void refreshRandomness() {}
static EntropyState state;
EntropyState& entropyState() { return state; }
void resetEntropyState() { state = EntropyState{}; }

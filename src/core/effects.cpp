// (stub)
#include "core/effects.h"
void Effect::start() {}
Effect* EffectPool::acquireEffect() { return nullptr; }
void EffectPool::drawEffects() {}
Effect* EffectPool::startEffect(const char* const*, int, int32_t, float, int, int) { return nullptr; }

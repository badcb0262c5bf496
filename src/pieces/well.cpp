// (stub)
#include "pieces/well.h"
void EntWell::update() {}
void EntWell::draw() {}
void EntWell::interact(int32_t, BaseEntity*) {}
void EntWell::setUpWell(uint8_t p) { permanent = p; active = 1; }
void spawnTimedWell() {}

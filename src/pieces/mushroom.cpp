// (stub)
#include "pieces/mushroom.h"
EntMushroom::EntMushroom() { kind = KindMushroom; active = 1; }
void EntMushroom::update() {}
void EntMushroom::draw() {}
void EntMushroom::interact(int32_t, BaseEntity*) {}
void EntMushroom::setUpMushroom(int32_t v) { variety = v; }
void spawnNumberedMushroom(int32_t, int32_t, int32_t) {}
void checkLastRed() {}

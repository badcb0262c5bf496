// (stub)
#include "player/player.h"
EntPlayer::EntPlayer() { active = 1; }
void EntPlayer::update() {}
void EntPlayer::draw() {}
void EntPlayer::interact(int32_t, BaseEntity*) {}
void EntPlayer::move(int32_t) {}
void EntPlayer::setPath(const std::vector<GridPos>& p) { path = p; pathIndex = 0; }
void EntPlayer::setUpPlayer(const char* n) { name = n; kind = KindPlayer; life = 100; active = 1; }
void EntPlayer::pickUpHat(EntHat*) {}
void EntPlayer::die() {}

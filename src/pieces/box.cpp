// (stub)
#include "pieces/box.h"
EntBox::EntBox() { active = 1; }
void EntBox::update() {}
void EntBox::draw() {}
void EntBox::interact(int32_t, BaseEntity*) {}
void EntBox::setUpBox(uint8_t p) { pushable = p; active = 1; }
bool freezeBoxes() { return false; }

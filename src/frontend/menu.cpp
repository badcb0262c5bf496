// (stub)
#include "frontend/menu.h"
Menu::Menu() {}
void Menu::drawMenu() {}
void Menu::moveCursor(int32_t) {}
void Menu::activate() {}
int32_t Menu::lastItem() const { return 4; }
int32_t restartPenalty() { return 0; }

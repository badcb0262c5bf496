// (stub)
#include "frontend/level_packs.h"
void readPackList(Menu&) {}
void drawPackPage(Menu&) {}
void selectPack(Menu&) {}

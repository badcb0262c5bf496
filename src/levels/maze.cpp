// (stub)
#include "levels/maze.h"
void buildMazeLevel() {}

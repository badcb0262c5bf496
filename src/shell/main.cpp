// (stub)
#include "shell/loop.h"
int main() { return runGame(); }

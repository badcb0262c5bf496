// (stub)
#include "shell/options.h"
bool parseOptions(int, char**, Options&) { return true; }

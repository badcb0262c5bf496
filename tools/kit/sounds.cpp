// (stub)
#include "sounds.h"
bool writeDefaultSounds(const std::string&, const std::string&, std::string&) { return true; }

// morvane-kit map: plain map texts to the game's scrambled map files and back, and the checker.
#pragma once
#include <string>
#include <vector>

#include "levels/map_text.h"

// The map command; argv[1] is "map". Returns the process status.
int mapCommand(int argc, char** argv);
// Every problem of a read map, one line each in the order of the text (cells as "cell (x, y)").
std::vector<std::string> mapProblems(const MapText& map);
// Reads the map file path (scrambled when it ends in ".mrl", else plain text) as the game reads
// it and lists its problems; false with a one-line reason when the file cannot be read.
bool checkMapFile(const std::string& path, std::vector<std::string>& problems, std::string& error);

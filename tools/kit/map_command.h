// SPDX-License-Identifier: MIT
// morvane-kit map: pictures and plain map texts to the game's scrambled map files and back, any
// level drawn as a picture, and the checker.
#pragma once
#include <string>
#include <vector>

#include "levels/map_text.h"

// The map command; argv[1] is "map". Returns the process status.
int mapCommand(int argc, char** argv);
// One problem of a map: its line as the checker prints it (cells named "cell (x, y)") and the
// cell it is about (column-major index x * 11 + y), or -1 for the whole map.
struct MapProblem {
  int cell;
  std::string line;
};
// Every problem of a read map, in the order of the text.
std::vector<MapProblem> mapProblems(const MapText& map);
// Reads a plain map text as the game reads it and lists its problems; false when it cannot be read.
bool mapTextProblems(const std::string& text, std::vector<MapProblem>& problems);
// Reads the map file path (scrambled when it ends in ".mrl", else a picture or a plain map text) as
// the game reads it and lists its problems; a picture that cannot be read is one problem, naming
// its line. False with a one-line reason when the file cannot be read.
bool checkMapFile(const std::string& path, std::vector<MapProblem>& problems, std::string& error);

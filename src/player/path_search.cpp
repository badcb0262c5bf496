// (stub)
#include "player/path_search.h"
PathSearch::PathSearch() {}
PathSearch::~PathSearch() {}
bool PathSearch::findPath(std::vector<GridPos>&, GridPos, GridPos) { return false; }
void PathSearch::dumpLists() {}
PathSearch* pathSearch() { return nullptr; }

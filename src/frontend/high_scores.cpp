// (stub)
#include "frontend/high_scores.h"
HighScoreTable::HighScoreTable() {}
void HighScoreTable::loadScores() {}
void HighScoreTable::offerScore(int32_t, int32_t, int32_t) {}
void HighScoreTable::setShown(bool f) { shown = f; }
void HighScoreTable::drawScores() {}
bool HighScoreTable::hasLevelAbove199() const { return false; }

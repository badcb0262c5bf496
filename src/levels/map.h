// SPDX-License-Identifier: MIT
// Hand-made levels: the scrambled map files "maps/<pack><n>.mrl" loaded into the field through
// the plain working copy; a missing map ends the pack.
#pragma once
#include <cstdint>

// Loads map levelNumber of packName into the field; a missing file ends the pack (the result is
// offered to the score table and the menu opens on the scores).
void loadMapLevel();
// The pack has no further map: the field is emptied and the run ends as a finished pack, on the
// current levelNumber.
void endPackRun();
// True when the map file of packName and levelNumber exists.
bool currentMapExists();
// True when the map file of pack's level exists.
bool mapExists(const char* pack, int32_t level);

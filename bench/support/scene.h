// SPDX-License-Identifier: MIT
// The scenes the frame and tick benchmarks measure: a game record over the generated data with a
// full field, ten blended effects and the overlays, on a dummy 320 x 240 video surface.
#pragma once

// Which worst case to build. The get-ready veil only shows with the menu closed (an open menu
// starts play at once), so the two heaviest pictures are separate scenes.
// Playing is the typical frame: the full field alone, no veil, overlay or effect.
enum class BenchScene { HintVeil, MenuOpen, Playing };

// Starts SDL video on the dummy driver, builds the game record in the data folder and sets up the
// scene under a standing fake clock. False when SDL or the data folder is unavailable.
bool setUpBenchScene(BenchScene scene);
// Destroys the game record and shuts SDL down.
void tearDownBenchScene();

// The worst cases of the tap-to-walk search, on a scene's record: the field emptied but for
// player 0 in the top-left corner. Corner to corner every node ties on f, so the search expands
// the whole field; with the goal's two neighbours blocked it expands everything else and fails.
enum class SearchCase { CornerToCorner, Unreachable };
constexpr int kSearchGoalX = 16;
constexpr int kSearchGoalY = 10;
void setUpSearchField(SearchCase which);

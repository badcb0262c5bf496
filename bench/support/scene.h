// The scenes the frame and tick benchmarks measure: a game record over the generated data with a
// full field, ten blended effects and the overlays, on a dummy 320 x 240 video surface.
#pragma once

// Which worst case to build. The get-ready veil only shows with the menu closed (an open menu
// starts play at once), so the two heaviest pictures are separate scenes.
enum class BenchScene { HintVeil, MenuOpen };

// Starts SDL video on the dummy driver, builds the game record in the data folder and sets up the
// scene under a standing fake clock. False when SDL or the data folder is unavailable.
bool setUpBenchScene(BenchScene scene);
// Destroys the game record and shuts SDL down.
void tearDownBenchScene();

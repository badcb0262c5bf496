// The frame renderer: splash, background, HUD, pieces, the get-ready and GO sequence, effects,
// menu and high-score overlays, composed on the back buffer and shown on the screen.
#pragma once

void renderFrame();

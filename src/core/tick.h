// SPDX-License-Identifier: MIT
// The game tick: every piece on the grid updates, the well and hat timers of random runs run,
// and a won level gives way to the next one.
#pragma once

void gameTick();

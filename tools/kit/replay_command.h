// SPDX-License-Identifier: MIT
// morvane-kit replay FILE: plays a replay headless and checks it ends where it was recorded.
#pragma once

int replayCommand(int argc, char** argv);

// SPDX-License-Identifier: MIT
// The desktop icon: the pixel art of assets/icon enlarged to an icon size, as a PNG whose
// see-through pixels are transparent.
#pragma once

// morvane-kit icon ART.txt SIZE OUT.png: the whole command, from its arguments (argv[1] is
// "icon") to its exit status; prints its help, a usage line or one line of error.
int iconCommand(int argc, char** argv);

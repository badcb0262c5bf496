#!/bin/bash
# SPDX-License-Identifier: MIT
# The desktop build's menu, as the browser test compares it: the real game at scale 1 under its
# own Xvfb, its window's pixels once the menu is up after the splash, saved as a PNG.
# Usage: desktop_menu.sh GAME DATA_DIR KIT ARTEFACT_DIR PROBE OUT.png
source "$(dirname "$0")/../../tests/e2e/lib.bash"
out=$6
e2e_init "${@:1:5}"
game_start --scale 1
shot_until 10 menu menu_up || fail "the desktop menu did not come up"
"$PROBE" png "$SHOT" "$out" || fail "xwd_probe could not write $out"
game_term
pass

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the port's 640 x 480 gameplay screenshot with the game itself: the desktop build, under
# its own Xvfb, starts the Tutorial's first level at scale 2 (the picture a 640 x 480 handheld
# shows), and the window is saved as a PNG once the level stands still.
# Usage: scripts/port-screenshot.sh NATIVE_BUILD_DIR OUT.png
set -euo pipefail
build=$(realpath "$1") out=$(realpath -m "$2")
cd "$(dirname "$0")/.."
. tests/e2e/lib.bash
e2e_init "$build/morvane" "$build/data" "$build/morvane-kit" "$build/port-screenshot" "$build/tests/xwd_probe"
game_start --scale 2
shot_until 20 splash menu_up || fail "the menu did not come up"
game_key Return Down Return   # New Game, Tutorial Levels
shot_until 10 level menu_gone || fail "the level did not start"
hint_gone() { ! hint_shown; }
shot_until 40 level hint_gone || fail "the level's hint stayed"   # the level opens with its hint
sleep 1.5                                                          # and GO
game_step Right Down
game_pointer_out
"$PROBE" png "$(game_shot_stable level 5)" "$out"
game_term
pass

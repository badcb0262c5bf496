#!/bin/bash
# SPDX-License-Identifier: MIT
# Instant taps end to end: each Right is pressed and released at once (as a fast player or a
# key-repeat tool does), so the desktop loop, which sleeps between passes, sees the press and the
# release together. Eight such taps beside three purple mushrooms must still eat all three (40 life
# each, from 100) and end the run on the score screen. The game runs at its default scale.
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

game_prepare_dir
rm -f "$GAME_DIR/highscores.dat"
make_level "$E2E_TMP/taps1" "Tap^tap^tap." "0,5=3" "1,5=7" "2,5=7" "3,5=7" "16,10=6"
echo "taps" >"$GAME_DIR/levelpacks.txt"

game_start
shot_until 10 menu menu_up || fail "the menu did not come up"
game_key Return Down Return
shot_until 5 level menu_gone || fail "the kit-made pack did not start"
sleep 4.5  # the get-ready banner; play begins after it

# Eat, step, eat, step, eat: each tap is one move, and a tap during a step's slide is dropped.
for _ in 1 2 3 4 5 6 7 8; do
  xdotool key --delay 0 Right
  sleep 0.45
done
shot_until 8 scores is_red 100 70 60 13 || fail "eight instant taps did not end the run on the score screen"
game_png scores "$SHOT"
"$KIT" scores show "$GAME_DIR/highscores.dat" >"$E2E_TMP/table.txt" || fail "the kit could not read the table"
grep -q '^1 1 450 ' "$E2E_TMP/table.txt" || fail "the table does not hold three purple mushrooms' 450 points: $(cat "$E2E_TMP/table.txt")"
game_term
expect_eq "$GAME_STATUS" 0 "exit status after SIGTERM"
pass

#!/bin/bash
# SPDX-License-Identifier: MIT
# Pack progress end to end (desktop build): a kit-made pack of three levels; level 1 is won and the
# game quit; started again in the same folder, the pack's row shows "2 of 3", choosing the pack
# opens its practice page, and a practice run from level 2 dies on its score screen without
# writing a score; a click picks the practice level and the death shows the end-of-run screen. Screenshots are kept in the artefact folder.
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

game_prepare_dir
rm -f "$GAME_DIR/highscores.dat" "$GAME_DIR/progress.txt"
# Level 1 is won with one step; level 2 is a row of purple mushrooms, 40 life each; level 3 is never played.
make_level "$E2E_TMP/trial1" "One^step." "0,5=3" "1,5=6"
make_level "$E2E_TMP/trial2" "Purple^mushrooms^cost^life." "0,5=3" "1,5=7" "2,5=7" "3,5=7" "4,5=7" "16,10=6"
make_level "$E2E_TMP/trial3" "The^end." "0,5=3" "1,5=6"
echo "trial" >"$GAME_DIR/levelpacks.txt"

# The progress column at the right of the pack's row (row 1, y 54).
progress_in_row() { [ "$(count_in 255 0 0 40 200 54 48 12)" -gt 0 ]; }

game_start
shot_until 10 menu menu_up || fail "the menu did not come up"
game_key Return Down
shot_until 3 packs is_red 100 52 60 14 || fail "the kit-made pack is not offered"
progress_in_row && fail "a pack never played shows progress"
game_key Return
shot_until 5 trial1 hint_shown || fail "level 1 did not load"
sleep 3.5
game_step Right
shot_until 5 trial2 hint_shown || fail "level 2 did not load after the only red mushroom"
grep -qx "trial 2" "$GAME_DIR/progress.txt" || fail "progress.txt does not keep level 2 as reached"
game_term

# The same folder again, in a window of scale 2: the row shows the progress, and the pack opens its
# practice page.
game_start --scale 2
shot_until 10 menu2 menu_up || fail "the menu did not come up after the restart"
game_key Return Down
shot_until 3 packs2 progress_in_row || fail "the pack's row shows no progress"
game_png packs-with-progress "$SHOT"
game_key Return
# "trial Full Run" highlighted at row 40, the practice levels below it.
shot_until 3 practice is_red 100 38 80 14 || fail "the practice page did not open"
is_red 100 66 80 14 && fail "more than one item is highlighted"
game_png practice-page "$SHOT"
# A click on "Practice Level 2" (drawn from row 68) while the full run is highlighted starts level 2.
game_click 150 74
shot_until 5 practice-run hint_shown || fail "the practice run did not start on level 2"
grep -qx "trial 2" "$GAME_DIR/progress.txt" || fail "progress.txt changed by a practice run of level 2"
sleep 4.5
game_step Right Right Right Right Right Right
# The end-of-run screen first ("Game Over" in red in the panel), then Return brings the table.
shot_until 8 run-end is_red 120 84 80 14 || fail "no end-of-run screen after the death"
game_png run-end "$SHOT"
game_key Return
shot_until 8 practice-scores is_red 100 70 60 13 && fail "the practice run's score went into the table"
[ "$(count_in 255 255 255 30 40 205 240 16)" -gt 100 ] || fail "the score screen does not say it was practice"
game_png practice-scores "$SHOT"
[ -e "$GAME_DIR/highscores.dat" ] && fail "a practice run wrote the score table"
game_term
pass

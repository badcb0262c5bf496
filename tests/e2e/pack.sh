#!/bin/bash
# SPDX-License-Identifier: MIT
# A level pack end to end: "New Game" offers the shipped tutorial, choosing it shows its first
# level with the get-ready banner and the hint, eating every red mushroom loads the next level,
# a death puts the score into the table in red, and the table is still there after a restart.
# Screenshots are kept in the artefact folder.
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

game_prepare_dir
rm -f "$GAME_DIR/highscores.dat" "$GAME_DIR/temp.dat"
[ -f "$GAME_DIR/maps/Tutorial1.mrl" ] || fail "the data folder has no tutorial maps"


game_start
shot_until 10 menu menu_up || fail "the menu did not come up"
game_key Return Down
shot_until 3 packs2 is_red 100 52 140 14 || fail "\"Tutorial Levels\" is not offered below \"Random Levels\""
game_png packs-tutorial "$SHOT"
game_key Return
shot_until 5 ready hint_shown || fail "the first level's hint did not appear"
game_png ready "$SHOT"
menu_gone || fail "the menu stayed open over the level"
game_term

# A pack made with the kit: level 1 is won with one step (the player stands beside the only red
# mushroom), level 2 is a row of purple mushrooms, 40 life each, that the player eats until it dies.
game_new_dir
game_prepare_dir
rm -f "$GAME_DIR/highscores.dat"
make_level "$E2E_TMP/trial1" "One^step." "0,5=3" "1,5=6"
make_level "$E2E_TMP/trial2" "Purple^mushrooms^cost^life." "0,5=3" "1,5=7" "2,5=7" "3,5=7" "4,5=7" "16,10=6"
# The kit-made pack is the only one offered, so the shipped packs' order does not matter here.
echo "trial" >"$GAME_DIR/levelpacks.txt"

game_start
shot_until 10 menu menu_up || fail "the menu did not come up (second run)"
game_key Return Down Return
shot_until 5 trial1 hint_shown || fail "the kit-made level did not load"
sleep 3.5
game_step Right
shot_until 5 trial2 hint_shown || fail "the second level did not load after the only red mushroom"
game_png next-level "$SHOT"
sleep 4.5
# Purple mushrooms give 150 points and take 40 life each: the third one is fatal.
game_step Right Right Right Right Right Right
shot_until 8 scores is_red 100 70 60 13 || fail "no red score at the top of the table after dying"
game_png scores "$SHOT"
"$KIT" scores show "$GAME_DIR/highscores.dat" >"$E2E_TMP/table.txt" || fail "the kit could not read the table"
e2e_log "table: $(tr '\n' '|' <"$E2E_TMP/table.txt")"
grep -q '^1 2 ' "$E2E_TMP/table.txt" || fail "the table file does not hold the run's result"
game_term

# The same folder again: the table is read back and shown from the menu.
game_start
shot_until 10 menu2 menu_up || fail "the menu did not come up after the restart"
menu=$SHOT
game_key Down Down Return
shot_until 3 scores2 differs_from "$menu" 100 70 60 13 || fail "the reloaded table shows no score"
is_red 100 70 60 13 && fail "the reloaded score is still highlighted"
game_png scores-after-restart "$SHOT"
cmp -s <("$KIT" scores show "$GAME_DIR/highscores.dat") "$E2E_TMP/table.txt" || fail "the table changed across the restart"
[ -s "$GAME_DIR/temp.dat" ] && fail "temp.dat is not empty"
game_term
pass

#!/bin/bash
# SPDX-License-Identifier: MIT
# Replays end to end: a short pack run played live with --record ends and keeps its replay beside
# the table; watched from the score screen it shows the same picture at the run's end as the live
# run did (all but the band that says it is a replay); watching changes no score; the kit plays
# both the run's replay and the whole session's to where they were recorded.
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

game_prepare_dir
rm -rf "$GAME_DIR/highscores.dat" "$GAME_DIR/replays"
# A one-level pack: the player stands beside its only red mushroom, so one step ends the run.
make_level "$E2E_TMP/quick1" "One^step." "0,5=3" "1,5=6"
echo "quick" >"$GAME_DIR/levelpacks.txt"

game_start --record "$E2E_TMP/session.mvr"
shot_until 10 menu menu_up || fail "the menu did not come up"
game_key Return Down Return
shot_until 5 level hint_shown || fail "the pack's level did not load"
sleep 3.5
game_step Right
# The end-of-run screen stays up five seconds: the moment to compare.
sleep 1
live=$(game_shot_stable live-end 2)
game_png live-end "$live"
wait_until 5 test -s "$GAME_DIR/replays/last.mvr" || fail "the run kept no replay"
grep -q ' run-1.mvr$' "$GAME_DIR/replays/index.txt" || fail "the table's entry has no replay: $(cat "$GAME_DIR/replays/index.txt")"
"$KIT" scores show "$GAME_DIR/highscores.dat" >"$E2E_TMP/table-before.txt"

game_key Return
shot_until 3 scores is_red 100 70 60 13 || fail "no score screen after the run"
scores=$SHOT
game_png scores "$scores"
# Down picks the entry, Return watches it; at its end the run-end screen stands as it did live.
game_key Down Return
shot_until 40 watched same_as "$live" 0 0 320 220 || fail "the watched run never showed the live run's end"
game_png watched-end "$SHOT"
same_as "$live" 0 220 320 20 && fail "no replay line on the watched run"
game_key Escape
# Back on the scores, the watched entry still picked (white): the panel's title as before.
shot_until 3 back same_as "$scores" 40 40 240 25 || fail "ending the watching did not return to the scores"
"$KIT" scores show "$GAME_DIR/highscores.dat" >"$E2E_TMP/table-after.txt"
cmp -s "$E2E_TMP/table-before.txt" "$E2E_TMP/table-after.txt" || fail "watching changed the table"
game_term

"$KIT" replay "$GAME_DIR/replays/run-1.mvr" --data "$GAME_DIR" >"$E2E_TMP/run.txt" || fail "the kit did not match the run's replay: $(cat "$E2E_TMP/run.txt")"
grep -q '^ended pack complete$' "$E2E_TMP/run.txt" || fail "the run's replay did not end with the pack: $(cat "$E2E_TMP/run.txt")"
"$KIT" replay "$E2E_TMP/session.mvr" --data "$GAME_DIR" >"$E2E_TMP/session.txt" || fail "the kit did not match the session: $(cat "$E2E_TMP/session.txt")"
pass

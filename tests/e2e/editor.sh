#!/bin/bash
# SPDX-License-Identifier: MIT
# The level editor as a designer uses it: a new file, a small level built by clicks on the palette
# and the field (a right click and Ctrl-Z mend slips, the keys place and empty a cell), played and
# left with Escape, solved in the background, saved, and quit with Escape after being asked about
# unsaved changes. The saved picture must be exactly the level built, and clean for the map checker.
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

WORK="$E2E_TMP/levels"
mkdir -p "$WORK"
LOG="$E2E_TMP/editor.log"
(cd "$WORK" && SDL_AUDIODRIVER=dummy exec "$KIT" edit new.txt --scale 2 --data "$DATA_DIR") >"$LOG" 2>&1 &
GAME_PID=$!
GAME_SCALE=2
GAME_LOG="$LOG"
editor_window() {
  game_alive || return 1
  GAME_WID=$(xdotool search --onlyvisible --name '^Morvane editor: new.txt$' 2>/dev/null | head -n 1)
  [ -n "$GAME_WID" ]
}
wait_until 20 editor_window || fail "the editor's window did not appear"
timeout 5 xdotool windowfocus --sync "$GAME_WID" >/dev/null 2>&1 || true

# Every status message is a line of the editor's standard output.
said() { grep -qx -- "$1" "$LOG"; }
expect_said() { wait_until "${2:-10}" said "$1" || fail "the editor never said \"$1\""; }

# The palette's pieces stand in one row under the field, in the order of their keys.
PALETTE=".@o#wfrpbgn123456"
pick() {
  local slot=${PALETTE%%"$1"*}
  game_click $((8 + 18 * ${#slot} + 9)) 255
}
cell() { game_click $((8 + 18 * $1 + 9)) $((22 + 18 * $2 + 9)) "${3:-1}"; }

pick @
cell 4 5
pick r
cell 6 5
cell 2 5
pick o
cell 4 7
# Slips mended: a steel block emptied by a right click, a second crate taken back with Ctrl-Z.
pick '#'
cell 9 9
cell 9 9 3
pick o
cell 10 9
game_key ctrl+z
expect_said "piece: player"
expect_said "red mushroom at 2,5"
expect_said "emptied 9,9"
expect_said "undone"
# The keyboard alone: a key picks the piece, the arrows move the selected cell (the last one
# clicked), Enter places and Delete empties.
game_key numbersign Right Return Delete
expect_said "piece: steel block"
expect_said "steel block at 11,9"
expect_said "emptied 11,9"
# The route prompt opens with the butterfly's route selected, so typing replaces the "X" it starts
# with (appended, "Xdd" would fly free and the check would name "dd" as never flown); the butterfly
# is then emptied again.
pick f
cell 12 2
game_key F2 d d Return
expect_said "route set"
game_key F7
expect_said "check: no problems"
cell 12 2 3
expect_said "emptied 12,2"
game_png built

# Play it, and come back to the level as it was.
game_key F5
expect_said "playing: Escape comes back"
sleep 1
game_png playing
game_key Escape
expect_said "play left"

game_key F6
wait_until 60 grep -q "^solved in [0-9]* moves$" "$LOG" || fail "the solve never finished"
game_png solved

# Escape with unsaved changes asks; Escape again stays in the editor.
game_key Escape
expect_said "unsaved changes: S save and quit, Q quit, Esc stay"
game_key Escape
expect_said "still editing"
# Escape quits though Ctrl is still held from the save.
game_keydown ctrl
game_key s
expect_said "saved new.txt"
game_key Escape
game_keyup ctrl
game_wait_exit 10 || fail "the editor did not quit after Escape"
expect_eq "$GAME_STATUS" 0 "the editor's exit status"

expected=""
for ((y = 0; y < 11; y++)); do
  row=""
  for ((x = 0; x < 17; x++)); do
    case "$x,$y" in
      4,5) row+="@" ;;
      6,5 | 2,5) row+="r" ;;
      4,7) row+="o" ;;
      *) row+="." ;;
    esac
  done
  expected+="$row"$'\n'
done
expect_eq "$(cat "$WORK/new.txt")"$'\n' "$expected" "the saved picture"
[ ! -e "$WORK/new.txt.new" ] || fail "the save left its temporary file behind"
expect_eq "$("$KIT" map check "$WORK/new.txt")" "$WORK/new.txt: ok" "the checker on the saved picture"
"$KIT" solve "$WORK/new.txt" | grep -qx "moves: $(sed -n 's/^solved in \([0-9]*\) moves$/\1/p' "$LOG")" ||
  fail "the editor's solve and the kit's disagree on the length"
pass

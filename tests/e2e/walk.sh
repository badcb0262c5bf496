#!/bin/bash
# SPDX-License-Identifier: MIT
# The living screen end to end: the splash at start, the field with its HUD once the menu is
# closed, player 0 walking right by whole cells while Right is held, and a clean exit on SIGTERM.
# Screenshots are kept in the artefact folder.
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

# A band inside cell (x, y) that only the body standing in this cell covers: bodies stand 8
# pixels high, so the one of the row below starts 10 pixels down this cell, and a body a little
# wider than its 14 pixels does not reach the band of the next column.
cell_band() { echo $((8 + 18 * $1 + 2)) $((22 + 18 * $2 + 2)) 14 8; }
# The box around a body standing in cell (x, y), with a pixel to spare on each side.
cell_body() { echo $((8 + 18 * $1)) $((22 + 18 * $2 - 9)) 20 29; }

# Prints "x y" for every cell whose band differs between two shots.
changed_cells() {
  local x y n
  for ((y = 0; y < 11; y++)); do
    for ((x = 0; x < 17; x++)); do
      # shellcheck disable=SC2046
      n=$(probe diff "$1" "$2" $(cell_band $x $y))
      [ "$n" -gt 0 ] && echo "$x $y"
    done
  done
}

# Takes a shot every 0.4 s until two in a row are the same; prints the last. False on timeout.
wait_stable() {
  local secs=$1 name=$2 last next i
  last=$(game_shot "${name}0")
  for ((i = 1; i <= secs * 5 / 2; i++)); do
    sleep 0.4
    next=$(game_shot "$name$i")
    if [ "$(probe diff "$last" "$next")" -eq 0 ]; then
      echo "$next"
      return 0
    fi
    last=$next
  done
  return 1
}

# The cells below are measured in window pixels, so the window is the game's own size.
game_start --scale 1
game_wait_nonblack 5 || fail "nothing was drawn after start"
splash=$(game_shot splash)
game_png splash "$splash"

# The splash lasts a little over three seconds; then the open menu sits over the field.
shot_until 10 menu menu_up || fail "the splash did not give way to the menu over the field"
menu=$SHOT
game_png menu "$menu"
[ "$(probe diff "$splash" "$menu")" -gt 10000 ] || fail "the splash and the menu look alike"

game_key Escape
shot_until 3 field menu_gone || fail "Escape did not close the menu"
field=$SHOT
game_png field "$field"
# The HUD: "Life:" and the life at the top left are drawn over the bar's own colour.
bar=$(game_pixel 150 1 "$field")
read -r br bg bb <<<"$bar"
lifeArea=(8 2 70 14)
plain=$(probe count "$field" "$br" "$bg" "$bb" 6 "${lifeArea[@]}")
[ "$plain" -lt $((70 * 14 - 40)) ] || fail "no HUD text at the top left"

# Hold Left until the picture stops changing: the player then stands at the left border, in
# column 0, so the cell it walks away from is known.
game_keydown Left
shot0=$(wait_stable 20 left) || fail "the field kept changing while Left was held"
game_keyup Left
sleep 0.3
shot0=$(wait_stable 5 start) || fail "the field kept changing after Left was let go"
game_png start "$shot0"

# Hold Right for a second: the player walks on cell after cell, showing its walk frames.
game_keydown Right
sleep 0.45
game_png walking "$(game_shot walking)"
sleep 0.55
game_keyup Right
walked=$(wait_stable 5 walked) || fail "the player did not come to rest after Right was let go"
game_png walked "$walked"

# Exactly two cells changed, both in one row: column 0, which it left, and the one it stands in.
mapfile -t cells < <(changed_cells "$shot0" "$walked")
[ ${#cells[@]} -eq 2 ] || fail "holding Right changed ${#cells[@]} cells: ${cells[*]}"
read -r fromX fromY <<<"${cells[0]}"
read -r toX toY <<<"${cells[1]}"
expect_eq "$fromX" 0 "column the player left (did it reach the left border?)"
expect_eq "$toY" "$fromY" "row after walking right"
[ "$toX" -gt 0 ] || fail "the player did not move right"
# Whole cells: nothing changed outside the stretch from the first body box to the last.
read -r spanX spanY _ spanH <<<"$(cell_body "$fromX" "$fromY")"
read -r endX _ endW _ <<<"$(cell_body "$toX" "$toY")"
total=$(probe diff "$shot0" "$walked")
inside=$(probe diff "$shot0" "$walked" "$spanX" "$spanY" $((endX + endW - spanX)) "$spanH")
expect_eq "$total" "$inside" "changed pixels outside the walked row"
e2e_log "walked right from column 0 to $toX in row $fromY"

game_term
expect_eq "$GAME_STATUS" 0 "exit status after SIGTERM"
pass

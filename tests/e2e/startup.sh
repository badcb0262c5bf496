#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up and exit of the real game: without --scale the largest window that fits three
# quarters of the screen's height, with --scale 1 at 320 x 240 and with --scale 2 at 640 x 480,
# made of scale x scale pixel squares; a picture within a few seconds; keys and clicks reach the scaled
# game; SIGTERM ends the game normally; a bad command line is refused.
. "$(dirname "$0")/lib.bash"
e2e_init "$@"

# A bad command line is refused before SDL starts: no window, status 64.
"$GAME" --scale 9 >"$E2E_TMP/usage.log" 2>&1
expect_eq "$?" 64 "exit status of --scale 9"
grep -q "usage: morvane" "$E2E_TMP/usage.log" || fail "no usage message for --scale 9"

# The scale a window without --scale must have on this screen.
read -r screenW screenH <<<"$(xdotool getdisplaygeometry)"
fitting=1
while [ $fitting -lt 4 ] && [ $((320 * (fitting + 1))) -le "$screenW" ] &&
  [ $((240 * (fitting + 1) * 4)) -le $((screenH * 3)) ]; do
  fitting=$((fitting + 1))
done
e2e_log "screen $screenW x $screenH: default scale $fitting"

for scale in default 1 2; do
  game_new_dir
  if [ "$scale" = default ]; then
    game_start
    expect_eq "$GAME_SCALE" "$fitting" "scale chosen for a $screenW x $screenH screen"
    scale=$fitting
  else
    game_start --scale "$scale"
  fi
  expect_eq "$(game_window_size)" "$((320 * scale)) $((240 * scale))" "window size at scale $scale"
  game_wait_nonblack 8 || fail "the window stayed black at scale $scale"
  # A large window may open under the mouse, whose drawn pointer is not made of the game's squares.
  game_pointer_out
  shot=$(game_shot "scale$scale")
  game_png "scale$scale" "$shot"
  # Every game pixel is shown as a scale x scale square.
  expect_eq "$(probe blocks "$shot" "$scale")" 0 "uneven ${scale}x$scale blocks"
  grep -q "Couldn't" "$GAME_LOG" && fail "start-up complained: $(cat "$GAME_LOG")"
  if [ "$scale" = 2 ]; then
    # Past the splash: Escape (the X button) closes the menu, and the corner button, clicked in
    # game coordinates that the window doubles, opens it again on the very same picture.
    shot_until 10 menu-open menu_up || fail "the menu never appeared after the splash"
    open=$SHOT
    game_key Escape
    shot_until 3 menu-closed menu_gone || fail "Escape did not close the menu"
    game_click 300 230
    game_pointer_out  # the drawn pointer would cover part of the button
    shot_until 3 menu-reopened same_as "$open" ||
      fail "closing and reopening the menu changed $(e2e_diff "$open") pixels"
    game_png menu-reopened "$SHOT"
  fi
  game_term
  expect_eq "$GAME_STATUS" 0 "exit status after SIGTERM at scale $scale"
done

pass

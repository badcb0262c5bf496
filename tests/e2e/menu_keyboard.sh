# The menu with the keyboard alone: move the highlight, toggle the sound setting and back, open
# the level-pack page, start a random run, reopen and close the menu, and quit from it.
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

RED="255 0 0"
# Highlighted (red) pixels inside a game rectangle of the latest screenshot.
red_in() { probe count "$SHOT" $RED 40 $(($1 * GAME_SCALE)) $(($2 * GAME_SCALE)) $(($3 * GAME_SCALE)) $(($4 * GAME_SCALE)); }
shoot() { SHOT=$(game_shot "$1"); }
# The dark inner panel of the menu picture, below its last row of items.
panel_in() { probe count "$SHOT" 8 16 24 12 $((90 * GAME_SCALE)) $((160 * GAME_SCALE)) $((130 * GAME_SCALE)) $((25 * GAME_SCALE)); }
menu_drawn() { [ "$(panel_in)" -gt $((2500 * GAME_SCALE * GAME_SCALE)) ]; }
menu_gone() { [ "$(panel_in)" -lt $((500 * GAME_SCALE * GAME_SCALE)) ]; }
# True once the "New Game" row is drawn highlighted on the menu: the splash is over.
menu_up() { shoot menu_wait && menu_drawn && [ "$(red_in 120 84 100 16)" -gt 0 ]; }

game_start
# The splash stays up for three seconds.
wait_until 10 menu_up || fail "the menu never appeared after the splash"
game_png main_menu "$SHOT"
MAIN=$SHOT
[ "$(red_in 120 98 100 14)" -eq 0 ] || fail "Settings highlighted at start"

game_key Down
shoot settings_highlighted
[ "$(red_in 120 84 100 14)" -eq 0 ] || fail "New Game still highlighted after Down"
[ "$(red_in 120 98 100 14)" -gt 0 ] || fail "Settings not highlighted after Down"

# Settings page: "Sound: ON" highlighted at (108, 106).
game_key Return
shoot sound_on
game_png settings_page "$SHOT"
[ "$(red_in 100 104 140 14)" -gt 0 ] || fail "Sound not highlighted on the settings page"
SOUND_ON=$SHOT
game_key space
shoot sound_off
game_png sound_off "$SHOT"
changed=$(probe diff "$SOUND_ON" "$SHOT" $((100 * GAME_SCALE)) $((104 * GAME_SCALE)) $((140 * GAME_SCALE)) $((14 * GAME_SCALE)))
[ "$changed" -gt 0 ] || fail "the sound item did not change when toggled"
game_key b
shoot sound_on_again
expect_eq "$(probe diff "$SOUND_ON" "$SHOT" $((100 * GAME_SCALE)) $((104 * GAME_SCALE)) $((140 * GAME_SCALE)) $((14 * GAME_SCALE)))" 0 \
  "pixels of the sound item after toggling twice"

# "Back" returns to the main page with "Settings" highlighted.
game_key Down Down Down Return
shoot back
[ "$(red_in 120 98 100 14)" -gt 0 ] || fail "Back did not return to Settings"

# New Game -> the level-pack page with "Random Levels" highlighted at (108, 40).
game_key w Return
shoot packs
game_png pack_page "$SHOT"
[ "$(red_in 100 38 140 14)" -gt 0 ] || fail "Random Levels not highlighted on the pack page"

# Random Levels: the menu closes on level 1 with a full life in green.
game_key Return
sleep 0.3
shoot random_run
game_png random_run "$SHOT"
green=$(probe count "$SHOT" 0 250 0 40 $((42 * GAME_SCALE)) $((2 * GAME_SCALE)) $((40 * GAME_SCALE)) $((14 * GAME_SCALE)))
[ "$green" -gt 0 ] || fail "no green life in the HUD"
menu_gone || fail "the menu is still drawn"
# "Level:" 0 before any run, 1 now.
level_changed=$(probe diff "$MAIN" "$SHOT" $((53 * GAME_SCALE)) $((222 * GAME_SCALE)) $((20 * GAME_SCALE)) $((16 * GAME_SCALE)))
[ "$level_changed" -gt 0 ] || fail "the level number did not change"

# Escape reopens the menu (cursor kept on New Game) and closes it again.
game_key Escape
shoot reopened
menu_drawn && [ "$(red_in 120 84 100 16)" -gt 0 ] || fail "Escape did not reopen the menu on New Game"
game_key x
shoot closed_again
menu_gone || fail "x did not close the menu"

# Quit Game ends the program normally.
game_key Escape s s s s Return
game_wait_exit 10 || fail "the game did not quit from the menu"
expect_eq "$GAME_STATUS" 0 "exit status after Quit Game"
pass

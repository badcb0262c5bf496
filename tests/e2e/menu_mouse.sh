# The menu with the mouse alone: hover to highlight, click to activate, toggle the sound setting
# and back, start a random run from the pack page, the corner button, and quit.
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

RED="255 0 0"
red_in() { probe count "$SHOT" $RED 40 $(($1 * GAME_SCALE)) $(($2 * GAME_SCALE)) $(($3 * GAME_SCALE)) $(($4 * GAME_SCALE)); }
shoot() { SHOT=$(game_shot "$1"); }
# The dark inner panel of the menu picture, below its last row of items.
panel_in() { probe count "$SHOT" 8 16 24 12 $((90 * GAME_SCALE)) $((160 * GAME_SCALE)) $((130 * GAME_SCALE)) $((25 * GAME_SCALE)); }
menu_drawn() { [ "$(panel_in)" -gt $((2500 * GAME_SCALE * GAME_SCALE)) ]; }
menu_gone() { [ "$(panel_in)" -lt $((500 * GAME_SCALE * GAME_SCALE)) ]; }
# True once the "New Game" row is drawn highlighted on the menu: the splash is over.
menu_up() { shoot menu_wait && menu_drawn && [ "$(red_in 120 84 100 16)" -gt 0 ]; }
region_diff() { probe diff "$1" "$2" $(($3 * GAME_SCALE)) $(($4 * GAME_SCALE)) $(($5 * GAME_SCALE)) $(($6 * GAME_SCALE)); }

# A larger window checks that pointer positions are brought back to the game's 320 x 240.
game_start --scale 2
wait_until 10 menu_up || fail "the menu never appeared after the splash"

# Hovering over the Settings row (105..115) highlights it.
game_move 160 110
shoot hover_settings
[ "$(red_in 120 98 100 14)" -gt 0 ] || fail "hover did not highlight Settings"
[ "$(red_in 120 84 100 14)" -eq 0 ] || fail "New Game still highlighted under the pointer"

# A click opens the settings page; the sound row (107..117) toggles on click.
game_click 160 110
game_move 160 112
shoot sound_on
game_png settings_page "$SHOT"
[ "$(red_in 100 104 140 14)" -gt 0 ] || fail "hover did not highlight Sound"
SOUND_ON=$SHOT
game_click 160 112
shoot sound_off
[ "$(region_diff "$SOUND_ON" "$SHOT" 100 104 140 14)" -gt 0 ] || fail "the sound item did not change on click"
game_click 160 112
shoot sound_on_again
expect_eq "$(region_diff "$SOUND_ON" "$SHOT" 100 104 140 14)" 0 "pixels of the sound item after two clicks"

# Back (150..160), then New Game (91..101), then Random Levels (41..51).
game_click 160 155
game_move 160 95
shoot main_again
[ "$(red_in 120 84 100 16)" -gt 0 ] || fail "not back on the main page"
game_click 160 95
game_move 160 46
shoot packs
game_png pack_page "$SHOT"
[ "$(red_in 100 38 140 14)" -gt 0 ] || fail "Random Levels not highlighted on the pack page"
game_click 160 46
sleep 0.3
shoot random_run
game_png random_run "$SHOT"
green=$(probe count "$SHOT" 0 250 0 40 $((42 * GAME_SCALE)) $((2 * GAME_SCALE)) $((40 * GAME_SCALE)) $((14 * GAME_SCALE)))
[ "$green" -gt 0 ] || fail "no green life in the HUD"
menu_gone || fail "the pack page is still up"

# The corner button (265..312 x 223..236) opens the menu and closes it again.
game_click 290 230
shoot corner_open
game_png corner_open "$SHOT"
menu_drawn && [ "$(red_in 120 84 100 16)" -gt 0 ] || fail "the corner button did not open the menu"
game_click 312 236
shoot corner_closed
menu_gone || fail "the corner button did not close the menu"

# Quit Game (147..157) ends the program normally.
game_click 265 223
game_move 160 152
game_click 160 152
game_wait_exit 10 || fail "the game did not quit from the menu"
expect_eq "$GAME_STATUS" 0 "exit status after Quit Game"
pass

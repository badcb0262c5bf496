# SPDX-License-Identifier: MIT
# The menu with the mouse alone: hover to highlight, click to activate, toggle the sound setting
# and back, start a random run from the pack page, the corner button, and quit.
# Every check waits for the picture it expects, so a slow frame on a busy machine only costs time.
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

SOUND_ITEM=(100 104 140 14)
# A run has begun: the pack page is gone and the life shows in green.
run_started() { menu_gone && [ "$(count_in 0 250 0 40 42 2 40 14)" -gt 0 ]; }

# A larger window checks that pointer positions are brought back to the game's 320 x 240.
game_start --scale 2
shot_until 10 menu_wait menu_up || fail "the menu never appeared after the splash"

# Hovering over the Settings row (105..115) highlights it.
game_move 160 110
shot_until 3 hover_settings is_red 120 98 100 14 || fail "hover did not highlight Settings"
is_red 120 84 100 14 && fail "New Game still highlighted under the pointer"

# A click opens the settings page; the sound row (107..117) toggles on click.
game_click 160 110
game_move 160 112
shot_until 3 sound_on is_red "${SOUND_ITEM[@]}" || fail "hover did not highlight Sound"
game_png settings_page "$SHOT"
SOUND_ON=$SHOT
game_click 160 112
shot_until 3 sound_off differs_from "$SOUND_ON" "${SOUND_ITEM[@]}" || fail "the sound item did not change on click"
game_click 160 112
shot_until 3 sound_on_again same_as "$SOUND_ON" "${SOUND_ITEM[@]}" ||
  fail "the sound item differs after two clicks: $(e2e_diff "$SOUND_ON" "${SOUND_ITEM[@]}") pixels"

# Back (150..160), then New Game (91..101), then Random Levels (41..51).
game_click 160 155
game_move 160 95
shot_until 3 main_again is_red 120 84 100 16 || fail "not back on the main page"
game_click 160 95
game_move 160 46
shot_until 3 packs is_red 100 38 140 14 || fail "Random Levels not highlighted on the pack page"
game_png pack_page "$SHOT"
game_click 160 46
shot_until 5 random_run run_started || fail "no random run began (menu panel $(e2e_panel) pixels)"
game_png random_run "$SHOT"

# The corner button (265..312 x 223..236) opens the menu and closes it again.
game_click 290 230
shot_until 3 corner_open menu_up || fail "the corner button did not open the menu"
game_png corner_open "$SHOT"
game_click 312 236
shot_until 3 corner_closed menu_gone || fail "the corner button did not close the menu"

# Quit Game (147..157) ends the program normally.
game_click 265 223
shot_until 3 quit_menu menu_drawn || fail "the corner button did not open the menu again"
game_move 160 152
game_click 160 152
game_wait_exit 10 || fail "the game did not quit from the menu"
expect_eq "$GAME_STATUS" 0 "exit status after Quit Game"
pass

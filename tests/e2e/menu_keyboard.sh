# SPDX-License-Identifier: MIT
# The menu with the keyboard alone: move the highlight, toggle the sound setting and back, open
# the level-pack page, start a random run, reopen and close the menu, and quit from it.
# Every check waits for the picture it expects, so a slow frame on a busy machine only costs time.
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
e2e_init "$@"

SOUND_ITEM=(100 104 140 14)
# A run has begun: the menu is gone, the life shows in green and the level number changed.
run_started() {
  menu_gone && differs_from "$MAIN" 53 222 20 16 &&
    [ "$(count_in 0 250 0 40 42 2 40 14)" -gt 0 ]
}

game_start
# The splash stays up for three seconds.
shot_until 10 menu_wait menu_up || fail "the menu never appeared after the splash"
game_png main_menu "$SHOT"
MAIN=$SHOT
is_red 120 98 100 14 && fail "Settings highlighted at start"

game_key Down
shot_until 3 settings_highlighted is_red 120 98 100 14 || fail "Settings not highlighted after Down"
is_red 120 84 100 14 && fail "New Game still highlighted after Down"

# Settings page: "Sound: ON" highlighted at (108, 106).
game_key Return
shot_until 3 sound_on is_red "${SOUND_ITEM[@]}" || fail "Sound not highlighted on the settings page"
game_png settings_page "$SHOT"
SOUND_ON=$SHOT
game_key space
shot_until 3 sound_off differs_from "$SOUND_ON" "${SOUND_ITEM[@]}" || fail "the sound item did not change when toggled"
game_png sound_off "$SHOT"
game_key b
shot_until 3 sound_on_again same_as "$SOUND_ON" "${SOUND_ITEM[@]}" ||
  fail "the sound item differs after toggling twice: $(e2e_diff "$SOUND_ON" "${SOUND_ITEM[@]}") pixels"

# "Back" returns to the main page with "Settings" highlighted.
game_key Down Down Down Return
shot_until 3 back is_red 120 98 100 14 || fail "Back did not return to Settings"

# New Game -> the level-pack page with "Random Levels" highlighted at (108, 40).
game_key w Return
shot_until 3 packs is_red 100 38 140 14 || fail "Random Levels not highlighted on the pack page"
game_png pack_page "$SHOT"

# Random Levels: the menu closes on level 1 ("Level:" showed 0 before any run) with a full life.
game_key Return
shot_until 5 random_run run_started || fail "no random run began (menu panel $(e2e_panel) pixels)"
game_png random_run "$SHOT"

# Escape reopens the menu (cursor kept on New Game) and closes it again.
game_key Escape
shot_until 3 reopened menu_up || fail "Escape did not reopen the menu on New Game"
game_key x
shot_until 3 closed_again menu_gone || fail "x did not close the menu"

# Quit Game ends the program normally.
game_key Escape s s s s Return
game_wait_exit 10 || fail "the game did not quit from the menu"
expect_eq "$GAME_STATUS" 0 "exit status after Quit Game"
pass

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed game: cmake --install into a temporary prefix, then the installed launcher,
# started with HOME in a temporary folder, prepares the player's folder from the installed data
# and shows the menu; the player's scores survive a second start.
. "$(dirname "$0")/lib.bash"
e2e_init "$@"

build=$(dirname "$GAME")
prefix="$E2E_TMP/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 || {
  cat "$E2E_TMP/install.log" >&2
  fail "cmake --install failed"
}
for f in bin/morvane bin/morvane-kit libexec/morvane/morvane share/morvane/sprites/cursor.fif \
  share/applications/morvane.desktop share/icons/hicolor/48x48/apps/morvane.png; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
grep -qx "Exec=\"$prefix/bin/morvane\"" "$prefix/share/applications/morvane.desktop" ||
  fail "the menu entry does not start the installed launcher"

export HOME="$E2E_TMP/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
folder="$HOME/.local/share/morvane"
# The launcher runs the game in its own folder; game_start's working folder is left empty.
GAME="$prefix/bin/morvane"
GAME_DIR="$E2E_TMP/unused"
mkdir -p "$GAME_DIR"

game_start --scale 2
shot_until 15 menu menu_up || fail "the installed game never showed its menu"
game_png installed-menu "$SHOT"
[ -s "$folder/sprites/cursor.fif" ] || fail "the player's folder holds no sprites"
[ -f "$folder/.installed-data" ] || fail "the player's folder was not marked as prepared"
expect_eq "$(readlink -f "/proc/$GAME_PID/cwd")" "$(readlink -f "$folder")" "the game's working folder"
game_term
expect_eq "$GAME_STATUS" 0 "exit status after SIGTERM"

# The player's scores stay when the installed data changes.
printf 'scores' >"$folder/highscores.dat"
printf '\n' >>"$prefix/share/morvane/levelpacks.txt"
game_start
shot_until 15 menu-again menu_up || fail "the second start never showed the menu"
expect_eq "$(cat "$folder/highscores.dat")" "scores" "the player's scores after an update"
cmp -s "$folder/levelpacks.txt" "$prefix/share/morvane/levelpacks.txt" || fail "the update was not copied"
game_term
pass

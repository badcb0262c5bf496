#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian package on this machine, as a player would, and plays it: `apt-get install
# ./morvane_*.deb`, the game started under Xvfb from the menu entry's Exec line with HOME in a
# fresh folder, a few moves, quit from the menu; then the package is removed again and the player's
# folder must be exactly as the game left it. Not part of ./check, since it changes the machine.
# Needs root. Usage: scripts/package-install-test.sh [DEB] (default: build it with scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" = 0 ] || { echo "package install test: needs root (apt-get install)" >&2; exit 1; }
deb=${1:-$(scripts/package.sh | tail -n 1)}
deb=$(realpath "$deb")
dpkg-query -W -f='${Status}' morvane 2>/dev/null | grep -q "install ok installed" &&
  { echo "package install test: morvane is installed already; remove it first" >&2; exit 1; }

work=$(mktemp -d /tmp/morvane-package-XXXXXX)
xvfb=""
cleanup() {
  if [ -n "${game:-}" ]; then kill -KILL "$game" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill -TERM "$xvfb" 2>/dev/null || true; fi
  if dpkg-query -W -f='${Status}' morvane 2>/dev/null | grep -q "install ok installed"; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq morvane </dev/null >/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
step() { echo "package install test: $*"; }
fail() {
  echo "package install test FAILED: $*" >&2
  exit 1
}

step "apt-get install $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" </dev/null >/dev/null || fail "apt-get install failed"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/morvane.desktop)
[ -n "$exec_line" ] || fail "the menu entry has no Exec line"

export HOME=$work/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
for n in $(seq 190 230); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  # -noreset: a server that resets when its last client leaves would refuse the game meanwhile.
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:$n
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  kill -TERM "$xvfb" 2>/dev/null; xvfb=""
done
[ -n "$xvfb" ] || fail "no Xvfb"

step "starting the menu entry's Exec line: $exec_line"
# The Exec line is a quoted path with no field codes: eval undoes the desktop entry's quoting.
eval "set -- $exec_line"
SDL_AUDIODRIVER=dummy "$@" >"$work/game.log" 2>&1 &
game=$!
wid=""
for _ in $(seq 200); do
  wid=$(xdotool search --onlyvisible --name '^Morvane$' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  kill -0 "$game" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended at once"; }
  sleep 0.1
done
[ -n "$wid" ] || fail "no game window"
timeout 5 xdotool windowfocus --sync "$wid" >/dev/null 2>&1 || true
folder=$HOME/.local/share/morvane
[ -f "$folder/levelpacks.txt" ] || fail "the launcher made no player's folder in $folder"

# Past the splash, a random run: New Game, Random Levels, then a few held steps; then Settings,
# Sound off (kept in settings.txt), and Quit Game from the menu.
sleep 3
key() { xdotool key --delay 80 "$@"; sleep 0.3; }
key Return Return
sleep 3
for k in Left Up Right Down; do xdotool keydown "$k"; sleep 0.4; xdotool keyup "$k"; done
key Escape Down Return Return
grep -qx "sound off" "$folder/settings.txt" 2>/dev/null || fail "the sound setting was not kept in $folder/settings.txt"
key Down Down Down Return Down Down Down Return
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Quit Game did not end the game"
wait "$game" && status=0 || status=$?
game=""
[ "$status" = 0 ] || { cat "$work/game.log" >&2; fail "the game ended with status $status"; }
step "played a random run, turned the sound off, quit with status 0"

before=$(cd "$folder" && find . -type f -exec cksum {} + | LC_ALL=C sort)
step "apt-get remove morvane"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq morvane </dev/null >/dev/null || fail "apt-get remove failed"
[ ! -e /usr/games/morvane ] || fail "/usr/games/morvane is still there"
after=$(cd "$folder" && find . -type f -exec cksum {} + | LC_ALL=C sort)
[ "$before" = "$after" ] || fail "removing the package changed the player's folder"
step "PASS: installed, played, removed; the player's folder is untouched"

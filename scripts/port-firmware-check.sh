#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the port as a handheld's firmware would, without the device. The zip is unpacked into a
# stand-in ports folder beside a stand-in of the port collection's control folder (control.txt
# with the device variables, get_controls, pm_finish and a harmless $GPTOKEYB), and the real
# Morvane.sh is started by bash; the kernel hands the aarch64 game to qemu-aarch64 (a binfmt entry
# of this script's own when none is there), and FIRMWARE_ROOT, Debian 12's arm64 C library, SDL 2
# and X11 libraries unpacked, stands for the firmware's system. On Xvfb screens of 640 x 480, 720 x 720,
# 1280 x 720 and 480 x 320 the menu must be the desktop build's own menu frame enlarged by the
# largest whole scale, centred on black, pixel for pixel; on the first, keys start a level and
# open the menu, a TERM ends the game within a second and the launcher with status 0, the progress
# is kept in the port folder, and a KILL in the middle of play leaves every saved file whole.
# Exits 3 when the kernel cannot be made to run aarch64 programs.
# Usage: scripts/port-firmware-check.sh ZIP NATIVE_BUILD_DIR FIRMWARE_ROOT ARTEFACT_DIR
set -uo pipefail
zip=$(realpath "$1") native=$(realpath "$2") firmware=$(realpath "$3") artefact_root=$4
cd "$(dirname "$0")/.."
. tests/e2e/lib.bash
e2e_init "$native/morvane" "$native/data" "$native/morvane-kit" "$artefact_root" "$native/tests/xwd_probe"

binfmt=/proc/sys/fs/binfmt_misc own_entry=""
port_cleanup() {
  [ "$BASHPID" = "$$" ] || return 0
  [ -n "$GAME_PID" ] && pkill -KILL -P "$GAME_PID" 2>/dev/null
  [ -n "$own_entry" ] && echo -1 >"$binfmt/$own_entry" 2>/dev/null
  e2e_cleanup
}
trap port_cleanup EXIT
if ! grep -qs '^enabled' "$binfmt/qemu-aarch64"; then
  own_entry=morvane-aarch64
  [ -e "$binfmt/$own_entry" ] && echo -1 >"$binfmt/$own_entry"
  magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
  mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  if ! echo ":$own_entry:M::$magic:$mask:$(command -v qemu-aarch64):" >"$binfmt/register" 2>/dev/null; then
    own_entry=""
    echo "aarch64 port run SKIPPED: the kernel's binfmt_misc cannot be written (root and a mounted $binfmt are needed)" >&2
    exit 3
  fi
fi

# The desktop build's own menu frame, at scale 1.
game_start --scale 1
shot_until 20 menu menu_up || fail "the desktop game's menu did not come up"
reference=$(game_shot_stable menu-reference 5)
"$PROBE" png "$reference" "$ARTEFACTS/menu-desktop.png"
game_term

# The port as the collection installs it: the launcher and the port folder in the ports folder.
unzip -q "$zip" -d "$E2E_TMP/zip" || fail "the zip could not be unpacked"
ports=$E2E_TMP/roms/ports control=$E2E_TMP/share/PortMaster
mkdir -p "$ports" "$control" "$E2E_TMP/home"
cp -r "$E2E_TMP/zip/Morvane.sh" "$E2E_TMP/zip/morvane" "$ports/"
cat >"$control/gptokeyb" <<'STANDIN'
#!/bin/sh
# The pad-to-keys helper's stand-in: notes how it was started and waits to be stopped.
echo "$@" >"$(dirname "$0")/gptokeyb.args"
sleep 600 &
trap 'kill $!; exit 0' TERM
wait
STANDIN
chmod +x "$control/gptokeyb"

# Starts Morvane.sh for a screen of W x H in the firmware's environment.
port_start() {
  cat >"$control/control.txt" <<CONTROL
# The port collection's control file, as a stand-in for the firmware's.
controlfolder="$control"
directory="${E2E_TMP#/}/roms"
CFW_NAME=standin
DEVICE_ARCH=aarch64
DISPLAY_WIDTH=$1
DISPLAY_HEIGHT=$2
ANALOG_STICKS=0
GPTOKEYB="$control/gptokeyb"
get_controls() {
  sdl_controllerconfig="19000000010000000100000000010000,Stand-in pad,a:b1,b:b0,x:b2,y:b3,back:b8,start:b9,dpup:b13,dpdown:b14,dpleft:b15,dpright:b16,platform:Linux,"
}
pm_platform_helper() { :; }
pm_finish() { pkill -f "$control/gptokeyb"; touch "$control/finished"; }
CONTROL
  rm -f "$control/finished" "$control/gptokeyb.args"
  GAME_LOG=$E2E_TMP/port-$1x$2.log
  (cd "$E2E_TMP" && exec env XDG_DATA_HOME="$E2E_TMP/share" HOME="$E2E_TMP/home" QEMU_LD_PREFIX="$firmware" \
    LD_LIBRARY_PATH="$firmware/usr/lib/aarch64-linux-gnu:$firmware/lib/aarch64-linux-gnu" \
    SDL_AUDIODRIVER=dummy bash "$ports/Morvane.sh") >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
  wait_until 120 e2e_find_window || { cat "$GAME_LOG" >&2; fail "the port's window did not appear at $1x$2"; }
  timeout 5 xdotool windowfocus --sync "$GAME_WID" >/dev/null 2>&1 || true
}
# The game: the launcher's child that runs morvane.aarch64 (under qemu, as the kernel starts it).
# (The pad helper is a child too, named after the game but without the "./".)
game_process() { pgrep -P "$GAME_PID" -f '\./morvane\.aarch64' | head -n 1; }
screen_shows_menu() {
  "$PROBE" scaled "$reference" "$(game_shot "$1")" "$GAME_SCALE" "$GAME_LEFT" "$GAME_TOP" >"$E2E_TMP/unlike"
  [ "$(cat "$E2E_TMP/unlike")" = 0 ]
}

# The most common screen comes last: the game stays up there for the rest of the checks.
for screen in ${MORVANE_PORT_SCREENS:-720x720:2 1280x720:3 480x320:1 640x480:2}; do
  size=${screen%:*} scale=${screen#*:}
  w=${size%x*} h=${size#*x}
  kill -TERM "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null
  E2E_SCREEN=${size}x24 e2e_start_xvfb
  GAME_SCALE=$scale GAME_LEFT=$(((w - 320 * scale) / 2)) GAME_TOP=$(((h - 240 * scale) / 2))
  port_start "$w" "$h"
  wait_until 120 screen_shows_menu "menu-$size" || {
    "$PROBE" png "$(game_shot "menu-$size")" "$ARTEFACTS/menu-$size.png"
    fail "at $size the menu is not the desktop frame at ${scale}x centred ($(cat "$E2E_TMP/unlike") pixels unlike it)"
  }
  "$PROBE" png "$(game_shot "menu-$size")" "$ARTEFACTS/menu-$size.png"
  e2e_log "$size: the menu at ${scale}x, centred at $GAME_LEFT,$GAME_TOP, pixel for pixel"
  grep -q -- "morvane.aarch64 -c $ports/morvane/morvane.gptk" "$control/gptokeyb.args" 2>/dev/null ||
    fail "the pad helper was not started for the game with its gptk"
  [ "$size" = 640x480 ] && break
  kill -TERM "$(game_process)"
  game_wait_exit 30 || fail "the port did not end after a TERM at $size"
done

# Keys play a level and open the menu.
game_key Return Down Return
shot_until 60 level menu_gone || fail "the Tutorial did not start from the keys"
[ -f "$ports/morvane/progress.txt" ] || fail "no progress.txt in the port folder after a pack level was reached"
game_key Escape
shot_until 30 menu-again menu_drawn || fail "Escape did not open the menu"
game_key Escape
shot_until 30 level-again menu_gone || fail "Escape did not close the menu"

# A TERM ends the game within a second, and the launcher with status 0 after pm_finish.
pid=$(game_process)
started=$(date +%s%N)
kill -TERM "$pid"
wait_until 5 eval '! kill -0 '"$pid"' 2>/dev/null' || fail "the game did not end within 5 s of a TERM"
took=$((($(date +%s%N) - started) / 1000000))
[ "$took" -le 1000 ] || fail "the game took $took ms to end after a TERM"
game_wait_exit 30 || fail "the launcher did not end after the game"
expect_eq "$GAME_STATUS" 0 "the launcher's exit status after a TERM"
[ -f "$control/finished" ] || fail "the launcher did not call pm_finish"
e2e_log "a TERM ended the game in $took ms; the launcher ended with status 0"

# A KILL in the middle of play: every saved file is still whole.
port_start 640 480
shot_until 120 menu-kill menu_up || fail "the menu did not come up after a restart"
game_key Return Down Return
sleep 2
kill -KILL "$(game_process)"
game_wait_exit 30 || fail "the launcher did not end after the game was killed"
expect_eq "$(grep -v '^#' "$ports/morvane/progress.txt")" "Tutorial 1" "progress.txt after a KILL"
pass

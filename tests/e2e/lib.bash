# SPDX-License-Identifier: MIT
# Helpers for the end-to-end scripts: a private Xvfb, a fresh working copy of the data, the real
# game binary driven with xdotool, and screenshots read through xwd_probe. Source it, then call
# e2e_init "$@" first. Everything is cleaned up on exit (trap).
#
# Every script is called as: bash script.sh GAME DATA_DIR KIT ARTEFACT_DIR [PROBE]
# (PROBE may also come from $MORVANE_XWD_PROBE).
#
# Set-up
#   e2e_init "$@"              parse the arguments, make a temp dir, start Xvfb. Sets GAME, DATA_DIR, KIT,
#                              ARTEFACTS (ARTEFACT_DIR/<script name>), PROBE, E2E_TMP, DISPLAY.
#                              $MORVANE_DISPLAYS may list the display numbers to try (default 120..180).
#   e2e_start_xvfb             start another Xvfb (after the last one was stopped); its screen is
#                              $E2E_SCREEN (default 1400x1050x24)
#   game_start [ARGS...]       copy DATA_DIR to a fresh working dir ($GAME_DIR), start GAME there with ARGS
#                              (e.g. --scale 2), wait for its window. Sets GAME_PID, GAME_WID, GAME_SCALE
#                              (from --scale, else from the window's width: without it the game fits the
#                              window to the screen), GAME_LOG (stdout+stderr). Audio goes to
#                              SDL_AUDIODRIVER (default dummy).
#                              To change the data first: game_prepare_dir, edit $GAME_DIR, then game_start.
#   game_prepare_dir           just the copy step (game_start skips it when $GAME_DIR is already prepared).
#   game_new_dir               make the next game_start use a fresh copy (a second run in one script).
#   make_level FILE HINT CELLS...  write the map text FILE.txt (every cell empty but the CELLS, each
#                              "x,y=code") with HINT, and pack it with the kit into $GAME_DIR/maps/
# Input (game coordinates, 0..319 x 0..239; scaled to the window by GAME_SCALE and moved by
# GAME_LEFT, GAME_TOP, the picture's place in a fullscreen window, 0 0 for a window)
#   game_key KEY...            press and release keys in turn (xdotool names: Up Down Left Right Return
#                              Escape space x b w a s d), then wait $E2E_SETTLE (0.15 s) for a new frame
#   game_keydown KEY / game_keyup KEY
#   game_hold KEY SECONDS      hold a key down for a while
#   game_move X Y              move the pointer to a game point
#   game_click X Y [BUTTON]    move there and click (default left), then wait $E2E_SETTLE
#   game_mousedown X Y / game_mouseup   press / release the left button
#   game_pointer_out           move the mouse out of the window: the game's drawn pointer hides
# Screenshots and pixels
#   game_shot NAME             screenshot of the game window into $E2E_TMP/NAME.xwd; prints the path
#   game_shot_stable NAME [SECS]  like game_shot, but waits until two shots in a row agree
#   game_png NAME [SHOT]       save a screenshot (or SHOT) as $ARTEFACTS/NAME.png
#   game_pixel X Y [SHOT]      "R G B" of a game point (centre of the scaled pixel), fresh shot if none given
#   probe ARGS...              run xwd_probe directly (see its usage: size, pixel, nonblack, count, mean, diff, blocks, png)
#   game_window_size           "W H" of the game window
#   wait_until SECONDS CMD...  retry CMD every 0.1 s until it succeeds; false on timeout
#   game_wait_nonblack SECS    wait until the window shows a non-black pixel
#   colour_near "R G B" "R G B" [TOL]   true when every channel differs by at most TOL (default 8)
# Waiting for a picture (the game draws on its own time; a loaded machine can be slow to show input)
#   shoot NAME                 screenshot into $SHOT
#   shot_until SECS NAME CMD...  screenshots into $SHOT until CMD succeeds; false on timeout
#   count_in R G B TOL [X Y W H]  pixels of $SHOT within TOL of R G B inside a game rectangle
#   red_in X Y W H             highlighted (red) pixels of $SHOT inside a game rectangle
#   is_red X Y W H             true when that rectangle holds highlighted pixels
#   differs_from SHOT [X Y W H] / same_as SHOT [X Y W H]   $SHOT against an earlier shot
#   menu_drawn / menu_gone     the dark panel of the menu picture is / is not on $SHOT
#   menu_up                    the menu is on $SHOT with "New Game" highlighted (the splash is over)
# Ending
#   game_term                  send SIGTERM, wait; sets GAME_STATUS (exit status)
#   game_wait_exit SECONDS     wait for the game to end by itself; sets GAME_STATUS; false on timeout
#   game_alive                 true while the game process runs
# Checks
#   fail MESSAGE               print, keep a final screenshot as an artefact if possible, exit 1
#   expect_eq ACTUAL EXPECTED WHAT   fail unless equal
#   pass                       print "PASS <script>" and exit 0

set -u
E2E_NAME=$(basename "${BASH_SOURCE[1]:-$0}" .sh)
GAME_PID=""
GAME_WID=""
GAME_SCALE=1
GAME_LEFT=0
GAME_TOP=0
GAME_STATUS=""
GAME_DIR=""
XVFB_PID=""

e2e_log() { echo "[$E2E_NAME] $*" >&2; }

e2e_cleanup() {
  # Subshells may inherit the traps (a watchdog stopped with TERM before it cleared them exits
  # through them): only the script itself cleans up.
  [ "$BASHPID" = "$$" ] || return 0
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -KILL "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
  fi
  if [ -n "$XVFB_PID" ]; then
    kill -TERM "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  [ -n "${E2E_TMP:-}" ] && rm -rf "$E2E_TMP"
} 2>/dev/null  # bash may remark on children it has already reaped

e2e_init() {
  if [ $# -lt 4 ]; then
    echo "usage: $0 GAME DATA_DIR KIT ARTEFACT_DIR [PROBE]" >&2
    exit 2
  fi
  GAME=$(readlink -f "$1")
  DATA_DIR=$(readlink -f "$2")
  KIT=$(readlink -f "$3")
  ARTEFACTS="$4/$E2E_NAME"
  PROBE="${5:-${MORVANE_XWD_PROBE:-}}"
  if [ -z "$PROBE" ] || [ ! -x "$PROBE" ]; then
    echo "[$E2E_NAME] no xwd_probe binary (fifth argument or MORVANE_XWD_PROBE)" >&2
    exit 2
  fi
  mkdir -p "$ARTEFACTS"
  ARTEFACTS=$(readlink -f "$ARTEFACTS")
  E2E_TMP=$(mktemp -d /tmp/morvane-e2e-XXXXXX)
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  e2e_start_xvfb
}

# Starts Xvfb on the first free display of the candidates; a display taken meanwhile by someone
# else makes Xvfb fail on its lock, and the next number is tried.
e2e_start_xvfb() {
  local candidates n end
  candidates=${MORVANE_DISPLAYS:-$(seq 120 180)}
  for n in $candidates; do
    [ -e "/tmp/.X$n-lock" ] && continue
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${E2E_SCREEN:-1400x1050x24}" -nolisten tcp -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    # A busy machine can take a while to bring the server up; a server that died lost the display
    # to someone else, and the next number is tried at once.
    end=$(($(date +%s%N) / 1000000 + 20000))
    while kill -0 "$XVFB_PID" 2>/dev/null && [ $(($(date +%s%N) / 1000000)) -lt "$end" ]; do
      if [ -e "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$n"
        e2e_log "Xvfb on $DISPLAY"
        return 0
      fi
      sleep 0.05
    done
    kill -TERM "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
  done
  echo "[$E2E_NAME] could not start Xvfb on any of: $candidates" >&2
  exit 1
}

game_prepare_dir() {
  GAME_DIR="$E2E_TMP/work$RANDOM"
  mkdir -p "$GAME_DIR"
  cp -r "$DATA_DIR"/. "$GAME_DIR"/
  rm -f "$GAME_DIR/.stamp"
}

game_start() {
  local args=("$@") i WIDTH=""
  GAME_SCALE=""
  for ((i = 0; i < ${#args[@]}; i++)); do
    if [ "${args[$i]}" = "--scale" ] && [ $((i + 1)) -lt ${#args[@]} ]; then GAME_SCALE=${args[$((i + 1))]}; fi
  done
  [ -n "$GAME_DIR" ] && [ -d "$GAME_DIR" ] || game_prepare_dir
  GAME_LOG="$E2E_TMP/game$RANDOM.log"
  GAME_STATUS=""
  (cd "$GAME_DIR" && SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec "$GAME" "${args[@]}") >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
  GAME_WID=""
  if ! wait_until 20 e2e_find_window; then
    cat "$GAME_LOG" >&2
    fail "the game window did not appear"
  fi
  # Keys go to the focused window; there is no window manager to give it focus.
  # --sync waits for the focus to arrive; bounded, so a server that never reports it cannot hang the test.
  timeout 5 xdotool windowfocus --sync "$GAME_WID" >/dev/null 2>&1 || xdotool windowfocus "$GAME_WID" >/dev/null 2>&1 || true
  if [ -z "$GAME_SCALE" ]; then
    eval "$(xdotool getwindowgeometry --shell "$GAME_WID" | grep '^WIDTH=')"
    GAME_SCALE=$((${WIDTH:-320} / 320))
  fi
  e2e_log "game pid $GAME_PID window $GAME_WID scale $GAME_SCALE"
}

e2e_find_window() {
  game_alive || return 1
  GAME_WID=$(xdotool search --onlyvisible --name '^Morvane$' 2>/dev/null | head -n 1)
  [ -n "$GAME_WID" ]
}

make_level() {
  local file=$1 hint=$2 x y code line cell
  shift 2
  declare -A cells=()
  for cell in "$@"; do cells[${cell%=*}]=${cell#*=}; done
  for ((x = 0; x < 17; x++)); do
    line=""
    for ((y = 0; y < 11; y++)); do
      code=${cells[$x,$y]:-16}
      line="$line $code"
    done
    echo "$line"
  done >"$file.txt"
  echo "$hint" >>"$file.txt"
  "$KIT" map pack "$file.txt" "$GAME_DIR/maps/$(basename "$file").mrl" || fail "the kit could not pack $file"
}

# A fresh working dir for the next game_start (the previous one is left for inspection).
game_new_dir() { GAME_DIR=""; }

game_alive() { [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; }

wait_until() {
  local secs=$1 end
  shift
  end=$(($(date +%s%N) / 1000000 + secs * 1000))
  while :; do
    "$@" && return 0
    [ $(($(date +%s%N) / 1000000)) -ge "$end" ] && return 1
    sleep 0.1
  done
}

# After input, a little time for the game to take it in and show a frame (40 ms apart) even on a
# busy machine; E2E_SETTLE overrides it.
e2e_settle() { sleep "${E2E_SETTLE:-0.15}"; }

game_key() {
  local k
  for k in "$@"; do
    xdotool key --delay 60 "$k"
    sleep 0.08
  done
  e2e_settle
}
game_keydown() { xdotool keydown "$1"; }
game_keyup() { xdotool keyup "$1"; }
game_hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}
# One step a key: a short press moves one cell (or eats what is there); then the slide ends.
game_step() {
  local k
  for k in "$@"; do
    game_keydown "$k"
    sleep 0.08
    game_keyup "$k"
    sleep 0.55
  done
}

# Window-relative position of the centre of a game pixel.
e2e_window_point() { echo $((GAME_LEFT + $1 * GAME_SCALE + GAME_SCALE / 2)) $((GAME_TOP + $2 * GAME_SCALE + GAME_SCALE / 2)); }

game_move() {
  local p
  p=$(e2e_window_point "$1" "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$GAME_WID" $p
  sleep 0.05
}
game_click() {
  game_move "$1" "$2"
  xdotool click "${3:-1}"
  e2e_settle
}
game_mousedown() {
  game_move "$1" "$2"
  xdotool mousedown 1
}
game_mouseup() { xdotool mouseup 1; }
# The window sits at the top left of the screen; its far corner is outside any window size.
game_pointer_out() {
  xdotool mousemove 1399 1049
  sleep 0.05
}

game_shot() {
  local out="$E2E_TMP/$1.xwd"
  xwd -silent -id "$GAME_WID" -out "$out" || fail "xwd could not take $1"
  echo "$out"
}
# Shots until two in a row agree (the picture has settled), at most SECS seconds; prints the path.
game_shot_stable() {
  local name=$1 secs=${2:-3} prev cur end
  end=$(($(date +%s%N) / 1000000 + secs * 1000))
  prev=$(game_shot "$name.a")
  while :; do
    sleep 0.06
    cur=$(game_shot "$name")
    [ "$("$PROBE" diff "$prev" "$cur")" = 0 ] && break
    [ $(($(date +%s%N) / 1000000)) -ge "$end" ] && break
    cp "$cur" "$prev"
  done
  echo "$cur"
}

game_png() {
  local shot="${2:-}"
  [ -n "$shot" ] || shot=$(game_shot "$1")
  "$PROBE" png "$shot" "$ARTEFACTS/$1.png"
}
game_pixel() {
  local shot="${3:-}" p
  [ -n "$shot" ] || shot=$(game_shot "pixel$RANDOM")
  p=$(e2e_window_point "$1" "$2")
  # shellcheck disable=SC2086
  "$PROBE" pixel "$shot" $p
}
probe() { "$PROBE" "$@"; }

game_window_size() {
  local shot
  shot=$(game_shot "size$RANDOM")
  "$PROBE" size "$shot"
}

e2e_nonblack_now() {
  local shot n
  shot=$(game_shot "nonblack") || return 1
  n=$("$PROBE" nonblack "$shot") || return 1
  [ "$n" -gt 0 ]
}
game_wait_nonblack() { wait_until "${1:-5}" e2e_nonblack_now; }

colour_near() {
  local a b tol=${3:-8} i
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  for i in 0 1 2; do
    local d=$((a[i] - b[i]))
    [ "${d#-}" -le "$tol" ] || return 1
  done
}

shoot() { SHOT=$(game_shot "$1"); }
shot_until() {
  local secs=$1 name=$2 end
  shift 2
  end=$(($(date +%s%N) / 1000000 + secs * 1000))
  while :; do
    shoot "$name"
    "$@" && return 0
    [ $(($(date +%s%N) / 1000000)) -ge "$end" ] && return 1
    sleep 0.05
  done
}

# A game rectangle in window pixels.
e2e_rect() {
  [ $# -eq 4 ] && echo $((GAME_LEFT + $1 * GAME_SCALE)) $((GAME_TOP + $2 * GAME_SCALE)) $(($3 * GAME_SCALE)) $(($4 * GAME_SCALE))
}
count_in() {
  # shellcheck disable=SC2046
  probe count "$SHOT" "$1" "$2" "$3" "$4" $(e2e_rect "${@:5}")
}
red_in() { count_in 255 0 0 40 "$@"; }
is_red() { [ "$(red_in "$@")" -gt 0 ]; }
e2e_diff() {
  local ref=$1
  shift
  # shellcheck disable=SC2046
  probe diff "$ref" "$SHOT" $(e2e_rect "$@")
}
differs_from() { [ "$(e2e_diff "$@")" -gt 0 ]; }
same_as() { [ "$(e2e_diff "$@")" -eq 0 ]; }
# The dark inner panel of the menu picture, below its last row of items.
e2e_panel() { count_in 8 16 24 12 90 160 130 25; }
menu_drawn() { [ "$(e2e_panel)" -gt $((2500 * GAME_SCALE * GAME_SCALE)) ]; }
menu_gone() { [ "$(e2e_panel)" -lt $((500 * GAME_SCALE * GAME_SCALE)) ]; }
menu_up() { menu_drawn && is_red 120 84 100 16; }
# A level's hint: white text from row 140 down.
hint_shown() { [ "$(count_in 255 255 255 30 40 140 240 70)" -gt 100 ]; }

game_term() {
  kill -TERM "$GAME_PID"
  game_wait_exit 10 || fail "the game did not end after SIGTERM"
}

# A watchdog kills the game when it overstays, so the wait below always returns.
game_wait_exit() {
  local secs=${1:-10} watchdog
  # A game that overstays is photographed before it is killed, so the failure shows where it stood.
  # The mark comes first: the kill wakes the wait below at once.
  (sleep "$secs"; xwd -silent -id "$GAME_WID" -out "$E2E_TMP/failure.xwd"; touch "$E2E_TMP/overstayed.$GAME_PID"
    kill -KILL "$GAME_PID") >/dev/null 2>&1 &
  watchdog=$!
  wait "$GAME_PID"
  GAME_STATUS=$?
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  if [ -e "$E2E_TMP/overstayed.$GAME_PID" ]; then
    GAME_PID=""
    return 1
  fi
  GAME_PID=""
  return 0
}

fail() {
  echo "FAIL [$E2E_NAME]: $*" >&2
  if game_alive && [ -n "$GAME_WID" ]; then
    xwd -silent -id "$GAME_WID" -out "$E2E_TMP/failure.xwd" 2>/dev/null
  fi
  [ -s "$E2E_TMP/failure.xwd" ] && "$PROBE" png "$E2E_TMP/failure.xwd" "$ARTEFACTS/failure.png" 2>/dev/null &&
    echo "screenshot: $ARTEFACTS/failure.png" >&2
  [ -n "${GAME_LOG:-}" ] && [ -s "$GAME_LOG" ] && { echo "--- game output:" >&2; tail -n 20 "$GAME_LOG" >&2; }
  exit 1
}

expect_eq() {
  [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
}

pass() {
  echo "PASS $E2E_NAME"
  exit 0
}

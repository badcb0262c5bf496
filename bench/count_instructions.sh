#!/bin/bash
# Prints callgrind's instruction count for exactly one worst-case frame (hint veil), one frame with
# the menu open, and one game tick. Usage: bench/count_instructions.sh [BUILD_DIR]
# The build dir must be configured with -DMORVANE_BENCH=ON (it builds morvane-one-pass and the data).
set -euo pipefail
build=${1:-build/bench}
log=$(mktemp)
cmake --build "$build" --target morvane-one-pass >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; exit 1; }
rm -f "$log"
program=$(find "$build" -name morvane-one-pass -type f -perm -u+x | head -n 1)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {  # what function
  valgrind --tool=callgrind --callgrind-out-file="$out/$1.out" --collect-atstart=no --toggle-collect="$2" \
    "$program" "$1" >/dev/null 2>"$out/$1.log" || { cat "$out/$1.log" >&2; return 1; }
  awk '/^(summary|totals):/ { print $2; exit }' "$out/$1.out"
}

printf 'frame (hint veil, full field, 10 blended effects, scores): %s instructions\n' "$(count frame 'renderFrame()')"
printf 'frame (menu and scores open, full field, 10 effects):       %s instructions\n' "$(count menu-frame 'renderFrame()')"
printf 'game tick (full field):                                     %s instructions\n' "$(count tick 'gameTick()')"

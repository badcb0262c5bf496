#!/bin/bash
# SPDX-License-Identifier: MIT
# Prints callgrind's instruction count for exactly one worst-case frame (hint veil), a typical play
# frame, one frame with the menu open, one game tick, the two worst-case tap-to-walk searches and
# the start-up (building the Game). Usage: bench/count_instructions.sh [BUILD_DIR]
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

within() {  # count target: whether the count is within the target
  if [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -le "$2" ]; then echo "target <= $2: met"; else echo "target <= $2: NOT met"; fi
}

# The steady figures are the ones that matter during play; the first pass would also build any
# colour table the start-up did not.
worst=$(count frame 'steadyPass()')
printf 'frame, hint veil + full field + 10 blended effects + scores: %12s steady, %12s first  %s\n' \
  "$worst" "$(count frame 'firstPass()')" "$(within "$worst" 2000000)"
printf 'frame, typical play: full field, no veil, no menu:             %12s steady, %12s first\n' \
  "$(count play-frame 'steadyPass()')" "$(count play-frame 'firstPass()')"
menu=$(count menu-frame 'steadyPass()')
printf 'frame, menu + scores + full field + 10 blended effects:       %12s steady, %12s first  %s\n' \
  "$menu" "$(count menu-frame 'firstPass()')" "$(within "$menu" 1000000)"
printf 'game tick, full field, play begun:                            %12s steady, %12s first\n' \
  "$(count tick 'steadyPass()')" "$(count tick 'firstPass()')"
printf 'path search, empty field corner to corner (full expansion):   %12s steady, %12s first\n' \
  "$(count search-corner 'steadyPass()')" "$(count search-corner 'firstPass()')"
printf 'path search, goal walled in (no route):                       %12s steady, %12s first\n' \
  "$(count search-unreachable 'steadyPass()')" "$(count search-unreachable 'firstPass()')"
printf 'start-up: building the Game (every sprite and glyph):        %12s\n' "$(count tick 'Game::Game()')"

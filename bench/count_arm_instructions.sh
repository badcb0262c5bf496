#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints ARM instruction counts of the armel handheld build (ARMv5TE, the WIZ's class of processor)
# under qemu-arm, each as a share of one GP2X frame: a 40 ms frame of the 200 MHz ARM920T holds
# 8,000,000 cycles, and every instruction takes at least one. Counted by a qemu plugin
# (support/qemu_count.c) from the entry into the measured function until control is back in its
# caller. The path searches are the one-pass program's "search-*" passes, whichever it offers.
# Ends with the list of functions that call soft-float helpers.
# Usage: bench/count_arm_instructions.sh [BUILD_DIR]   (default build/arm/check, the ARM stage's
# build; the benchmarks are switched on there)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build/arm/check}")
for tool in arm-linux-gnueabi-g++ qemu-arm cc; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: install $(. scripts/deps.sh && echo "$MORVANE_ARM_PACKAGES")" >&2; exit 1; }
done
bash scripts/arm-sysroot.sh >&2
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/handheld/armel-debian.cmake" -DMORVANE_HANDHELD=ON \
  -DMORVANE_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
log=$(mktemp)
cmake --build "$build" -j2 --target morvane morvane-one-pass data >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; exit 1; }
rm -f "$log"
plugin="$build/qemu_count.so"
cc -O2 -shared -fPIC -Wall -Wextra -Werror -o "$plugin" bench/support/qemu_count.c
program="$build/bench/morvane-one-pass"
runner="$PWD/scripts/qemu-armel.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {  # pass start-symbols stop-symbols: the section's instruction count
  (cd "$build/data" && MORVANE_QEMU_OPTIONS="-plugin $plugin,start=$2,stop=$3,out=$out/count" \
    "$runner" "$program" "$1" >/dev/null 2>"$out/stderr") ||
    { cat "$out/stderr" >&2; echo failed; return 0; }
  awk '$1 == "section" { print $2 }' "$out/count"
}
gp2x_frame=8000000
report() {  # label count [target]: the count, its share of a GP2X frame and whether it is within target
  local share verdict=""
  share=$(awk -v n="$2" -v f=$gp2x_frame 'BEGIN { printf "%.2f", 100 * n / f }')
  if [ -n "${3:-}" ]; then
    if [[ $2 =~ ^[0-9]+$ ]] && [ "$2" -le "$3" ]; then verdict="  target <= $3: met"; else verdict="  target <= $3: NOT met"; fi
  fi
  printf '%-58s %11s  %7s %% of a GP2X frame%s\n' "$1" "$2" "$share" "$verdict"
}

# The targets: no frame of play above a quarter of the GP2X's frame, the first of its kind
# included (the colour tables are filled while the Game is built), a tick at half a percent.
echo "ARM instructions, armel build (ARMv5TE, WIZ class; the GP2X's ARM920T is ARMv4T), handheld option, under qemu-arm"
report "frame, worst: hint veil + full field + 10 effects + scores" "$(count frame _Z10steadyPassv main)" 2000000
report "frame, typical play: full field, no veil, no menu" "$(count play-frame _Z10steadyPassv main)" 450000
report "frame, menu + scores + full field + 10 effects" "$(count menu-frame _Z10steadyPassv main)" 800000
report "frame, worst, first one (tables as start-up left them)" "$(count frame _Z9firstPassv _Z10steadyPassv)" 2000000
report "frame, menu, first one" "$(count menu-frame _Z9firstPassv _Z10steadyPassv)" 800000
report "game tick, full field" "$(count tick _Z10steadyPassv main)" 40000
searches=$(cd "$build/data" && "$runner" "$program" 2>&1 | grep -o 'search-[a-z-]*' || true)
[ -n "$searches" ] || echo "path search: this one-pass program has no search pass yet"
for search in $searches; do
  report "path search, $search" "$(count "$search" _Z10steadyPassv main)"
done
report "start-up: building the Game (every sprite and glyph)" \
  "$(count tick '_ZN4GameC1Ev|_ZN4GameC2Ev' _Z15setUpBenchScene10BenchScene)" 50000000

# Without a floating-point unit every float operation is a call into the compiler's soft-float
# helpers. The pixel helpers keep them to their table fills and to surfaces of other depths than
# the game's 16 bits; a function here that draws per pixel needs its loop read in the disassembly.
echo
echo "Soft-float helper calls by function in the ARM game (calls in the code, not executions):"
arm-linux-gnueabi-objdump -d -C --no-show-raw-insn "$build/morvane" | awk '
  /^[0-9a-f]+ <.*>:$/ { fn = $0; sub(/^[0-9a-f]+ </, "", fn); sub(/>:$/, "", fn) }
  /\tbl?\t[0-9a-f]+ <__aeabi_(f|d|u?i2[fd]|u?l2[fd])/ {
    helper = $NF; gsub(/[<>]|@plt/, "", helper); n[fn] += 1; if (index(h[fn], helper) == 0) h[fn] = h[fn] " " helper }
  END { for (f in n) printf "  %s: %d calls:%s\n", f, n[f], h[f] }' | sort

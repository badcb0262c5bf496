#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets of fuzz/ (clang, AddressSanitizer, UBSan) and runs them:
#   scripts/fuzz.sh short [TARGET...]   a short fixed number of runs per target (./check runs this)
#   scripts/fuzz.sh long [TARGET...]    10 million runs per target (MORVANE_FUZZ_RUNS), niced, one
#                                       target at a time; MORVANE_FUZZ_SECONDS caps each target's time
# Each target starts from fuzz/corpus/<target>/ (hand-made edge files and every finding kept) and
# seeds from the default data; new inputs go to build/fuzz/corpus/<target>/, crashing inputs to
# build/fuzz/findings/, the long runs' logs to build/fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-short}
shift || true
case "$mode" in short | long) ;; *) echo "usage: scripts/fuzz.sh short|long [TARGET...]" >&2; exit 2 ;; esac
build=$PWD/build/fuzz  # absolute: the targets work in a scratch directory of their own
targets=${*:-$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_FUZZ=ON \
  -DMORVANE_TESTS=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j"$(nproc)" --target data $targets >/dev/null

# seed_files TARGET: the default data files the target reads.
seed_files() {
  case "$1" in
    fuzz_image) find "$build/data/sprites" -name '*.fif' ;;
    fuzz_wav) find "$build/data/sounds" -name '*.wav' ;;
    fuzz_pack_list) echo "$build/data/levelpacks.txt" ;;
    fuzz_replay) find tests/fixtures/replays -name '*.mvr' ;;
    # The map and score targets take plain text and scramble it themselves.
    fuzz_map) [ ! -d assets/levels ] || find assets/levels -name '*.txt' ;;
    # The shipped levels are pictures.
    fuzz_picture) [ ! -d assets/levels ] || find assets/levels -name '*.txt' ;;
  esac
}

status=0
for target in $targets; do
  seeds="$build/seeds/$target"
  work="$build/corpus/$target"
  mkdir -p "$seeds" "$work" "$build/findings" "$build/logs"
  seed_files "$target" | while read -r f; do cp "$f" "$seeds/$(echo "${f#"$build"/data/}" | tr / _)"; done
  flags=(-seed=1 -timeout=20 -artifact_prefix="$build/findings/$target-" -print_final_stats=1)
  if [ "$mode" = short ]; then
    start=$(date +%s)
    if ! "$build/fuzz/$target" "${flags[@]}" -runs="${MORVANE_FUZZ_SHORT_RUNS:-2000}" \
      "$work" "$PWD/fuzz/corpus/$target" "$seeds" >"$build/logs/$target-short.log" 2>&1; then
      tail -40 "$build/logs/$target-short.log"
      echo "$target: FINDING (input in $build/findings/)"
      status=1
      continue
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$target-short.log")
    echo "$target: $runs runs, no finding ($(($(date +%s) - start)) s)"
  else
    log="$build/logs/$target.log"
    echo "$target: long run, log in $log"
    rc=0
    nice -n 15 "$build/fuzz/$target" "${flags[@]}" -runs="${MORVANE_FUZZ_RUNS:-10000000}" \
      -max_total_time="${MORVANE_FUZZ_SECONDS:-0}" "$work" "$PWD/fuzz/corpus/$target" "$seeds" >"$log" 2>&1 || rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if [ "$rc" = 72 ]; then
      # libFuzzer's own exit status for a run stopped by SIGINT or SIGTERM.
      echo "$target: interrupted after ${runs:-?} runs, no finding"
      status=1
    elif [ "$rc" != 0 ]; then
      echo "$target: FINDING after ${runs:-?} runs (input in $build/findings/)"
      status=1
    else
      echo "$target: ${runs:-?} runs, no finding"
    fi
  fi
done
exit $status

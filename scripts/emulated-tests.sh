#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every unit-test program of a cross-build under its emulator, one emulator start per program
# rather than per test (starting qemu and loading SDL's libraries costs far more than most tests),
# two programs at a time, and prints "LABEL unit tests under EMULATOR: N passed, N failed (S s)".
# Exits 1, after the failing programs' logs, when any failed.
# Usage: scripts/emulated-tests.sh BUILD_DIR RUNNER LABEL START_SECONDS
set -uo pipefail
build=$1 runner=$2 label=$3 start=$4
programs=$(find "$(realpath "$build")/tests" -maxdepth 1 -name 'test_*' -type f -perm -u+x | sort)
log_dir="$(realpath -m "$build")/emulated-test-logs"
rm -rf "$log_dir" && mkdir -p "$log_dir"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# shellcheck disable=SC2016
printf '%s\n' $programs | xargs -P "$(nproc)" -I{} bash -c \
  'cd "$(dirname "$1")" && "$2" "$1" --gtest_brief=1 >"$3/$(basename "$1").log" 2>&1 \
     || echo "$(basename "$1")" >>"$3/failed"' _ {} "$runner" "$log_dir"
passed=0 failed=0
for program in $programs; do
  log="$log_dir/$(basename "$program").log"
  passed=$((passed + $(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | head -n 1)))
  failed=$((failed + $(grep -c '^\[  FAILED  \] .*\.' "$log" || true)))
done
emulator=$(sed -n 's/^exec \(qemu-[a-z0-9]*\).*/\1/p' "$runner" | head -n 1)
summary="$label unit tests under ${emulator:-emulation}: $passed passed"
if [ -f "$log_dir/failed" ]; then
  for name in $(cat "$log_dir/failed"); do echo "== $name under ${emulator:-emulation}:"; cat "$log_dir/$name.log"; done
  echo "$summary, $failed failed ($(($(date +%s) - start)) s)"
  exit 1
fi
echo "$summary, 0 failed ($(($(date +%s) - start)) s)"

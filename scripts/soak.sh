#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Long runs of the headless monkey and of the data sweep, niced, one after the other:
#   scripts/soak.sh monkey [TICKS] [SEED]   the monkey soak (default 1,000,000 ticks, seed 7)
#   scripts/soak.sh sweep                   every offset of every shipped data file, cut and flipped
# BUILD_DIR (default build/sanitize, configured with AddressSanitizer and UBSan) holds the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/sanitize}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j2 --target test_soak test_sweep data
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
case "${1:-}" in
  monkey)
    MORVANE_SOAK_TICKS=${2:-1000000} MORVANE_SOAK_SEED=${3:-7} \
      exec nice -n 15 "$build/tests/test_soak" --gtest_filter='SoakTest.TheMonkey*' ;;
  sweep)
    MORVANE_SWEEP_ALL=1 exec nice -n 15 "$build/tests/test_sweep" ;;
  *) echo "usage: scripts/soak.sh monkey [TICKS] [SEED] | sweep" >&2; exit 2 ;;
esac

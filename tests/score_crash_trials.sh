#!/usr/bin/env bash
# The long run of the score table's crash trial: a saving process is killed with SIGKILL at random
# moments, TRIALS times (default 2000), and every kill must leave a complete table on disk.
# ./check runs a short version (100 trials). Usage: tests/score_crash_trials.sh BUILD_DIR [TRIALS]
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [TRIALS]}
trials=${2:-2000}
cmake --build "$build" -j2 --target test_frontend >/dev/null
cd "$build"
MORVANE_CRASH_TRIALS=$trials SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  nice -n 10 ./tests/test_frontend --gtest_filter='ScoreCrashTest.*'

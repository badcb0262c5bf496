#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The long run of the crash trials of the files the game rewrites (the score table, the settings,
# the pack progress): a saving process is killed with SIGKILL at random moments, TRIALS times for
# each file (default 2000), and every kill must leave a complete file on disk, the old or the new.
# ./check runs a short version (100 trials each). Usage: tests/crash_trials.sh BUILD_DIR [TRIALS]
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [TRIALS]}
trials=${2:-2000}
cmake --build "$build" -j2 --target test_frontend >/dev/null
cd "$build"
MORVANE_CRASH_TRIALS=$trials SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  nice -n 10 ./tests/test_frontend --gtest_filter='ScoreCrashTest.*:FileCrashTest.*'

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Long run of the quit-signal test: sends COUNT (default 1000) SIGTERM/SIGINT signals to the real
# game at random moments on a busy machine and expects status 0 every time. Runs niced.
#   scripts/signal_soak.sh [BUILD_DIR] [COUNT]     (BUILD_DIR defaults to build/check)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/check}
count=${2:-1000}
cmake --build "$build" -j2 --target test_shell morvane data
cd "$build/tests"
MORVANE_SIGNAL_COUNT=$count exec nice -n 15 ./test_shell --gtest_filter='QuitSignalTest.*'

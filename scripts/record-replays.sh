#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Re-records the replays of tests/fixtures/replays after a deliberate change of the game's rules,
# data or replay format: the replay tests record their sessions again and keep each file there.
# Usage: scripts/record-replays.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: scripts/record-replays.sh BUILD_DIR}
out="$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/replays"
mkdir -p "$out"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MORVANE_WRITE_REPLAY_FIXTURES="$out" \
  "$build/tests/test_replay" --gtest_filter='ReplayTest.*FrameForFrame:ReplayTest.AQuit*'

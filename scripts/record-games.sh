#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Re-records the random-level games of tests/fixtures/games after a deliberate change of the
# game's rules: each .game file keeps its first line (the kit's arguments) and gets the report
# those arguments give now. Usage: scripts/record-games.sh KIT_BINARY
set -euo pipefail
kit=${1:?usage: scripts/record-games.sh KIT_BINARY}
cd "$(dirname "$0")/../tests/fixtures/games"
for game in *.game; do
  args=$(head -n 1 "$game")
  { echo "$args"; $kit $args; } > "$game.new"
  mv "$game.new" "$game"
done

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web version into build/web/out/site (the folder to serve: the page, the game's files
# named by their content, the manifest, icons and service worker), and the stand-ins' test tool
# into build/web/out: the desktop build's kit writes the default data and draws the icons, zlib's
# sources come from Debian (fetch-zlib.sh), and Emscripten compiles the game. Everything is
# cached under build/web, so a second run only rebuilds what changed. Prints the site folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
web=build/web
# Emscripten's optimiser runs under Node and looks for its modules where Debian installs them.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

web/fetch-zlib.sh "$web/zlib" >&2
cmake -S . -B "$web/native" -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF >/dev/null
cmake --build "$web/native" -j2 --target data morvane-kit >&2
# The game must read the maps with the key the kit scrambled them with.
key() { sed -n "s/^$1:STRING=//p" "$web/native/CMakeCache.txt"; }
emcmake cmake -S web -B "$web/out" -DCMAKE_BUILD_TYPE=Release -DMORVANE_DATA_DIR="$root/$web/native/data" \
  -DMORVANE_KIT="$root/$web/native/morvane-kit" \
  -DMORVANE_ZLIB_DIR="$root/$web/zlib/src" -DMORVANE_MAP_SCRAMBLE_KEY="$(key MORVANE_MAP_SCRAMBLE_KEY)" \
  -DMORVANE_SCORE_SCRAMBLE_KEY="$(key MORVANE_SCORE_SCRAMBLE_KEY)" >/dev/null
cmake --build "$web/out" -j2 >&2
echo "$root/$web/out/site"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web stage of ./check: builds the web version (web/build.sh), serves it gzipped on 127.0.0.1
# and runs the browser tests in Debian's chromium: web/test/browser_test.js (the game in the page, the menu
# against the desktop build's), web/test/phone_test.js (a phone's screen, touch, sound, gamepad)
# and web/test/offline_test.js (manifest, icons, starts without a network, updates). First the SDL
# stand-ins of the web build are compared with the desktop's SDL (web/test/sdl_probe.cpp). The
# last line gives the gzipped size of what a visitor downloads and web/test/measure.js's figures:
# the time to the first frame and the main thread's share of a core.
# Usage: web/check.sh [DESKTOP_BUILD_DIR]   (a desktop build with its tests; build/check by default)
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=${1:-build/check}
node_dir=build/web/node
artefacts=build/web/artefacts

start=$(date +%s)
out=$(web/build.sh)
echo "web build: $(($(date +%s) - start)) s"
# The page's data package holds every picture, sound, map and the pack list of the game's data
# folder (the package's file list is in the game's script); only a player's own files stay out.
missing=$(cd build/web/native/data && find levelpacks.txt maps sounds sprites -type f ! -name '*.un' |
  while read -r file; do grep -qF "\"filename\":\"/game/$file\"" "$out"/morvane-*.js || echo "$file"; done)
[ -z "$missing" ] || { echo "web stage: the page's data lacks" $missing >&2; exit 1; }

# puppeteer-core at the version web/test/package.json pins, with no browser of its own.
if ! cmp -s web/test/package.json "$node_dir/package.json" || [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  rm -rf "$node_dir" && mkdir -p "$node_dir" && cp web/test/package.json "$node_dir/"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error)
fi

# The stand-ins for the parts of Emscripten's SDL the game cannot use, case by case against the
# desktop's SDL 1.2: blits, fills, colour keys, colour mapping, mixing and every sound file of the data.
rm -rf "$artefacts" && mkdir -p "$artefacts"
# shellcheck disable=SC2046
g++ -std=c++17 -O1 -Wall -Wextra -Werror web/test/sdl_probe.cpp $(pkg-config --cflags --libs sdl) -o "$artefacts/sdl_probe"
mapfile -t wavs < <(find "$desktop/data/sounds" -name '*.wav' | sort)
"$artefacts/sdl_probe" "${wavs[@]}" >"$artefacts/sdl-desktop.txt"
node "$out/../sdl_probe.js" "${wavs[@]}" >"$artefacts/sdl-web.txt"
diff -u "$artefacts/sdl-desktop.txt" "$artefacts/sdl-web.txt" || { echo "FAIL: the web build's SDL stand-ins differ" >&2; exit 1; }
echo "SDL stand-ins: $(wc -l <"$artefacts/sdl-web.txt") cases give what the desktop's SDL 1.2 gives"

bash web/test/desktop_menu.sh "$desktop/morvane" "$desktop/data" "$desktop/morvane-kit" "$artefacts" \
  "$desktop/tests/xwd_probe" "$artefacts/desktop-menu.png"

source web/serve.bash
serve_site "$out" "$artefacts/server.log"
# The server gzips as a web host should, so the figures below are what a visitor's browser sees.
python3 - "http://127.0.0.1:$port/$(basename "$out"/morvane-*.wasm)" <<'PY'
import sys, urllib.request
answer = urllib.request.urlopen(urllib.request.Request(sys.argv[1], headers={'Accept-Encoding': 'gzip'}))
kind, encoding = answer.headers.get('Content-Type'), answer.headers.get('Content-Encoding')
if (kind, encoding) != ('application/wasm', 'gzip'):
    sys.exit(f'FAIL: the local server sends the game as {kind}, encoded "{encoding}", not gzipped application/wasm')
PY
# The test unscrambles the stored score table with the build's key.
MORVANE_SCORE_SCRAMBLE_KEY=$(sed -n 's/^MORVANE_SCORE_SCRAMBLE_KEY:STRING=//p' build/web/out/CMakeCache.txt) \
NODE_PATH="$node_dir/node_modules" node web/test/browser_test.js "http://127.0.0.1:$port/" \
  "$artefacts/desktop-menu.png" assets/levels/Tutorial "$artefacts"
NODE_PATH="$node_dir/node_modules" node web/test/phone_test.js "http://127.0.0.1:$port/" assets/levels/Tutorial "$artefacts"
# A second version of the site, one game file changed, as a new build on the server would be.
cp -r "$out/../game" "$artefacts/game-new"
echo "// another version" >>"$artefacts/game-new/morvane.js"
cmake -DGAME="$artefacts/game-new" -DPAGE=web -DICONS="$out/../icons" -DSITE="$artefacts/site-new" -P web/site.cmake
NODE_PATH="$node_dir/node_modules" node web/test/offline_test.js "$out" "$artefacts/site-new" "$artefacts"
# Start-up times and the main thread's load, printed only: a shared machine's timings vary.
figures=$(NODE_PATH="$node_dir/node_modules" node web/test/measure.js "http://127.0.0.1:$port/") ||
  figures="not measured"

sizes=""
total=0
for f in morvane.wasm morvane.js morvane.data; do
  n=$(gzip -9 -c "$out/../game/$f" | wc -c)
  total=$((total + n))
  sizes="$sizes, ${f#morvane.} $n"
done
echo "web stage passed: wasm + js + data gzipped $total bytes (${sizes#, }); $figures"

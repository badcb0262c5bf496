#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the port for today's aarch64 handhelds, build/port/morvane.zip, in the port collection's
# layout: port.json, README.md, screenshot.png, gameinfo.xml and the launcher Morvane.sh at the
# top, and the port folder morvane/ with the game (morvane.aarch64), its data, the pad helper's
# morvane.gptk, libs.aarch64/ (sdl12-compat and zlib) and licenses/. Every ELF in it is checked
# against the oldest firmware's C library. The screenshot is the desktop build's own picture at
# scale 2, what a 640 x 480 screen shows. Usage:
#   scripts/port.sh [AARCH64_BUILD_DIR] [NATIVE_BUILD_DIR]   (defaults build/aarch64/check, build/check)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/aarch64/check} native=${2:-build/check}
sysroot=build/aarch64/sysroot
out=build/port stage=build/port/stage port=build/port/stage/morvane

for needed in "$build/morvane" "$build/data/levelpacks.txt" "$native/morvane" "$native/tests/xwd_probe"; do
  [ -e "$needed" ] || { echo "port: $needed is missing (build the aarch64 and the desktop builds first)" >&2; exit 1; }
done
bash scripts/aarch64-sdl12-compat.sh build/aarch64/sdl12-compat

rm -rf "$stage" "$out/morvane.zip"
mkdir -p "$port/libs.aarch64" "$port/licenses"
cp port/portmaster/Morvane.sh port/portmaster/port.json port/portmaster/README.md \
  port/portmaster/gameinfo.xml "$stage/"
cp port/portmaster/morvane.gptk "$port/"
cp -r "$build/data/." "$port/"
rm -f "$port/.stamp"
# The port ships the game without its symbols; the build folder keeps the full one for debugging.
aarch64-linux-gnu-strip --strip-all -o "$port/morvane.aarch64" "$build/morvane"
cp build/aarch64/sdl12-compat/libSDL-1.2.so.0 "$port/libs.aarch64/"
cp -L "$sysroot/lib/aarch64-linux-gnu/libz.so.1" "$port/libs.aarch64/"
cp LICENSE "$port/licenses/LICENSE.morvane"
cp build/aarch64/sdl12-compat/copyright "$port/licenses/LICENSE.sdl12-compat"
cp "$sysroot/usr/share/doc/zlib1g/copyright" "$port/licenses/LICENSE.zlib"
bash scripts/port-screenshot.sh "$native" "$stage/screenshot.png" >/dev/null
cp "$stage/screenshot.png" "$port/screenshot.png"

mapfile -t elves < <(find "$port" -type f -exec sh -c 'head -c 4 "$1" | grep -q "ELF"' _ {} \; -print)
bash scripts/glibc-needs.sh "${elves[@]}"
(cd "$stage" && zip -qrX9 ../morvane.zip Morvane.sh port.json README.md gameinfo.xml screenshot.png morvane)
echo "port: $out/morvane.zip ($(stat -c %s "$out/morvane.zip") bytes)"

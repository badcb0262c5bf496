#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package morvane_<version>_amd64.deb in build/package (CPack's DEB generator
# over the install rules, under /usr, the launcher and the kit in /usr/games), then checks it: lintian,
# the AppStream metainfo, and the files it must and must not hold. Prints the package's path last.
# Usage: scripts/package.sh [BUILD_DIR] (default build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DMORVANE_PROGRAM_DIR=games >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/morvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/morvane_*_amd64.deb)

# Every tag lintian finds is a failure; none is overridden.
lintian --fail-on error,warning,info --allow-root "$deb"
appstreamcli validate --no-net --pedantic "$build/package/morvane.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net --pedantic "$build/package/morvane.metainfo.xml"; exit 1; }

listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for f in /usr/games/morvane /usr/games/morvane-kit /usr/libexec/morvane/morvane /usr/share/morvane/levelpacks.txt \
  /usr/share/morvane/sprites/menu.fif /usr/share/applications/morvane.desktop /usr/share/icons/hicolor/48x48/apps/morvane.png \
  /usr/share/metainfo/morvane.metainfo.xml /usr/share/man/man6/morvane.6.gz /usr/share/man/man1/morvane-kit.1.gz \
  /usr/share/doc/morvane/copyright; do
  grep -qx "$f" <<<"$listing" || { echo "package: $deb lacks $f" >&2; exit 1; }
done
if grep -E '(highscores\.(dat|new)|settings\.(txt|new)|temp\.dat|graphsearch\.txt|\.un|\.stamp)$' <<<"$listing"; then
  echo "package: $deb holds files a game writes while it is played" >&2
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libsdl1.2debian <<<"$depends" || { echo "package: no SDL 1.2 in Depends: $depends" >&2; exit 1; }
dpkg-deb -x "$deb" "$build/contents.tmp" && trap 'rm -rf "$build/contents.tmp"' EXIT
grep -qx 'Exec="/usr/games/morvane"' "$build/contents.tmp/usr/share/applications/morvane.desktop" ||
  { echo "package: the menu entry does not start /usr/games/morvane" >&2; exit 1; }
echo "$(realpath "$deb")"

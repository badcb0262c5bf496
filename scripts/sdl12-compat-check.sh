#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The second SDL stage of ./check: runs the unit tests and every end-to-end test of a finished
# build again, with the SDL 1.2 that newer distributions ship in place of the classic library:
# sdl12-compat, the SDL 1.2 interface on top of SDL 2. The Debian 12 packages (libsdl1.2-compat,
# libsdl2-2.0-0 and whatever they load that this machine lacks) come from `apt-get download`
# through a private apt state under build/sdl12-compat/apt and are unpacked with `dpkg-deb -x`:
# nothing is installed and the machine's package lists stay as they were. The unpacked libraries
# are kept and reused until this list changes, and reach the programs through LD_LIBRARY_PATH.
# When the packages cannot be had it says why and exits with status 3 (./check reports the stage
# as skipped); a test failure exits 1. Usage: scripts/sdl12-compat-check.sh [BUILD_DIR]
# (default build/check, built already).
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build/check}")
base=$(realpath -m build/sdl12-compat)
root=$base/root
state=$base/apt
start=$(date +%s)

one_of() {
  local item=$1 x
  shift
  for x; do [ "$x" = "$item" ] && return 0; done
  return 1
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

skip() {
  echo "sdl12-compat stage SKIPPED: $*" >&2
  exit 3
}

[ -x "$build/morvane" ] || { echo "sdl12-compat stage: no game built in $build" >&2; exit 1; }
for tool in apt-get apt-cache dpkg-deb dpkg-query; do
  command -v "$tool" >/dev/null || skip "$tool is not on PATH"
done

roots="libsdl1.2-compat libsdl2-2.0-0"
# elogind's library is the alternative to systemd's and would stand in for it under its name.
never="libelogind0"
stamp=$root/.packages
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$roots | $never" ]; then
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
  : >"$state/status"
  apt_options=(-o "Dir::State::Lists=$state/lists" -o "Dir::State::status=$state/status"
    -o "Dir::Cache=$state/cache" -o Acquire::Languages=none -o Debug::NoLocking=1
    -o APT::Sandbox::User=root)
  echo "sdl12-compat: reading the package lists"
  apt-get "${apt_options[@]}" -qq update </dev/null || skip "apt-get update failed (no network?)"
  # Everything the two libraries need to run, less what this machine has already.
  needed=$(apt-cache "${apt_options[@]}" depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances $roots 2>/dev/null | grep '^[a-z0-9]' | sort -u) ||
    skip "the package lists do not hold $roots"
  packages=""
  for p in $needed; do
    one_of "$p" $never && continue
    one_of "$p" $roots || ! installed "$p" && packages="$packages $p"
  done
  echo "sdl12-compat: downloading$packages"
  (cd "$state/debs" && rm -f ./*.deb && apt-get "${apt_options[@]}" -qq download $packages </dev/null) ||
    skip "apt-get download of$packages failed"
  rm -rf "$root"
  mkdir -p "$root"
  for deb in "$state/debs"/*.deb; do dpkg-deb -x "$deb" "$root" || skip "cannot unpack $deb"; done
  echo "$roots | $never" >"$stamp"
fi
# Debian keeps sdl12-compat's libSDL-1.2.so.0 in a folder of its own, beside the classic library.
libs=$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)
[ -e "$libs/sdl12-compat/libSDL-1.2.so.0" ] && [ -e "$libs/libSDL2-2.0.so.0" ] ||
  skip "the unpacked packages hold no SDL libraries"
export LD_LIBRARY_PATH=$libs/sdl12-compat:$libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
versions=$(for p in $roots; do echo "$p $(dpkg-deb -f "$state"/debs/"$p"_*.deb Version)"; done | paste -sd,)

# The game must really run on the compat libraries: SDL 2 is loaded by sdl12-compat at run
# time, so only the running process shows it.
work=$(mktemp -d /tmp/morvane-compat-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$build/data/." "$work/"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$build/morvane") >"$work/game.log" 2>&1 &
pid=$!
loaded=""
compat_loaded() { [[ $loaded == *libSDL-1.2.so* && $loaded == *libSDL2-2.0.so* ]]; }
for _ in $(seq 100); do
  loaded=$(grep -o "$libs/[a-z0-9/-]*libSDL[-0-9.]*so[.0-9]*" "/proc/$pid/maps" 2>/dev/null | sort -u | xargs -r -n1 basename | paste -sd' ')
  compat_loaded && break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if ! compat_loaded; then
  cat "$work/game.log" >&2
  echo "sdl12-compat stage: the game did not load the compat libraries from $libs (it loaded: ${loaded:-none})" >&2
  exit 1
fi
echo "sdl12-compat: the game runs on $loaded from $libs ($versions)"

# Every test of the build, unit and end-to-end, with the compat libraries first on the path.
(cd "$build" && ctest --output-on-failure -j"$(nproc)" </dev/null) || {
  echo "sdl12-compat stage: tests failed ($(($(date +%s) - start)) s)" >&2
  exit 1
}
echo "sdl12-compat ($versions): unit and end-to-end tests passed ($(($(date +%s) - start)) s)"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The aarch64 stage of ./check: cross-builds the desktop flavour of the game, the kit and the unit
# tests for today's aarch64 handhelds against the project's Debian 11 sysroot, checks that no
# program asks for a C library newer than the oldest firmware's, and runs the unit tests under
# qemu-aarch64. Then it makes the port (scripts/port.sh), checks that its game and sdl12-compat
# load on Debian 11's C library, and runs the port as a firmware would
# (scripts/port-firmware-check.sh). Installs clang, lld, qemu, patchelf and zip when it can (as
# root). When the tools or the arm64 packages cannot be had it says why and exits with status 3
# (./check reports the stage as skipped); a build or test failure exits 1.
# Usage: scripts/aarch64-check.sh [BUILD_DIR] [NATIVE_BUILD_DIR]
# (defaults build/aarch64/check and build/check, the desktop build the port's pictures come from)
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
build=${1:-build/aarch64/check} native=${2:-build/check}
start=$(date +%s)

skip() {
  echo "aarch64 stage SKIPPED: $*" >&2
  exit 3
}

reason=$(morvane_try_install_deps $MORVANE_AARCH64_PACKAGES 2>&1 >/dev/null) || skip "$reason"
for tool in clang++ ld.lld readelf qemu-aarch64 apt-get dpkg-deb patchelf zip unzip; do
  command -v "$tool" >/dev/null || skip "$tool is not on PATH"
done
bash scripts/aarch64-sysroot.sh || skip "the Debian 11 arm64 packages could not be downloaded into build/aarch64/sysroot"

set -e
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/port/aarch64-bullseye.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
bash scripts/glibc-needs.sh "$build/morvane" "$build/morvane-kit"

bash scripts/emulated-tests.sh "$build" "$PWD/scripts/qemu-aarch64.sh" aarch64 "$start"

set +e
bash scripts/sysroot.sh arm64 bookworm build/aarch64/firmware "" "libc6 libsdl2-2.0-0" "libelogind0" ||
  skip "Debian 12's arm64 SDL 2, the stand-in for a firmware's, could not be downloaded"
set -e
bash scripts/port.sh "$build" "$native"
# The dynamic loader of Debian 11 (glibc 2.31) takes the port's game with its sdl12-compat.
port=build/port/stage/morvane
loaded=$(MORVANE_AARCH64_LIBS=$PWD/$port/libs.aarch64 bash scripts/qemu-aarch64.sh \
  build/aarch64/sysroot/lib/ld-linux-aarch64.so.1 --list "$port/morvane.aarch64" 2>&1)
if ! grep -q "$port/libs.aarch64/libSDL-1.2.so.0" <<<"$loaded" || grep -Eq 'not found|version' <<<"$loaded"; then
  echo "$loaded" >&2
  echo "the port's game does not load on Debian 11's C library" >&2
  exit 1
fi
port_status=0
bash scripts/port-firmware-check.sh build/port/morvane.zip "$native" build/aarch64/firmware \
  build/aarch64/port-artefacts || port_status=$?
case $port_status in
  0) ;;
  3) echo "The port's firmware run was skipped; the rest of the aarch64 stage passed." ;;
  *) exit "$port_status" ;;
esac
echo "aarch64 stage: $(($(date +%s) - start)) s"

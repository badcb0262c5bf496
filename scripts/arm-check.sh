#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The ARM stage of ./check: cross-builds the game, the kit and the unit tests for armel (ARMv5TE,
# the WIZ's class of processor) with the handheld option, checks the zipped handheld package, and
# runs the unit tests under qemu-arm.
# Installs the cross compiler and qemu when it can (as root). When the tools or the armel packages
# cannot be had it says why and exits with status 3 (./check reports the stage as skipped);
# a build or test failure exits 1. Usage: scripts/arm-check.sh [BUILD_DIR] (default build/arm/check)
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
build=${1:-build/arm/check}
start=$(date +%s)

skip() {
  echo "ARM stage SKIPPED: $*" >&2
  exit 3
}

reason=$(morvane_try_install_deps $MORVANE_ARM_PACKAGES 2>&1 >/dev/null) || skip "$reason"
for tool in arm-linux-gnueabi-g++ arm-linux-gnueabi-readelf qemu-arm apt-get dpkg-deb; do
  command -v "$tool" >/dev/null || skip "$tool is not on PATH"
done
bash scripts/arm-sysroot.sh || skip "the armel packages could not be downloaded into build/arm/sysroot"

set -e
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/handheld/armel-debian.cmake" -DMORVANE_HANDHELD=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
arm-linux-gnueabi-readelf -A "$build/morvane" | grep -q 'Tag_CPU_arch: v5TE' ||
  { echo "ARM stage: $build/morvane is not an ARMv5TE program" >&2; exit 1; }

cmake --build "$build" --target handheld-package >/dev/null
listing=$(cmake -E chdir "$build" cmake -E tar tf morvane-handheld-armv5te.zip)
for entry in morvane/morvane.gpe morvane/morvane morvane/README.txt morvane/data/sprites/grid.fif morvane/data/levelpacks.txt; do
  grep -qx "$entry" <<<"$listing" || { echo "ARM stage: the handheld package lacks $entry" >&2; exit 1; }
done
if grep -q '\.un$' <<<"$listing"; then echo "ARM stage: the handheld package holds side files" >&2; exit 1; fi

bash scripts/emulated-tests.sh "$build" "$PWD/scripts/qemu-armel.sh" "ARM (armv5te)" "$start"

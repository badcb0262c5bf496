#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The aarch64 stage of ./check: cross-builds the desktop flavour of the game, the kit and the unit
# tests for today's aarch64 handhelds against the project's Debian 11 sysroot, checks that no
# program asks for a C library newer than the oldest firmware's, and runs the unit tests under
# qemu-aarch64. Installs clang, lld and qemu when it can (as root). When the tools or the arm64
# packages cannot be had it says why and exits with status 3 (./check reports the stage as
# skipped); a build or test failure exits 1. Usage: scripts/aarch64-check.sh [BUILD_DIR]
# (default build/aarch64/check)
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
build=${1:-build/aarch64/check}
start=$(date +%s)

skip() {
  echo "aarch64 stage SKIPPED: $*" >&2
  exit 3
}

reason=$(morvane_try_install_deps $MORVANE_AARCH64_PACKAGES 2>&1 >/dev/null) || skip "$reason"
for tool in clang++ ld.lld readelf qemu-aarch64 apt-get dpkg-deb; do
  command -v "$tool" >/dev/null || skip "$tool is not on PATH"
done
bash scripts/aarch64-sysroot.sh || skip "the Debian 11 arm64 packages could not be downloaded into build/aarch64/sysroot"

set -e
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/port/aarch64-bullseye.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
bash scripts/glibc-needs.sh "$build/morvane" "$build/morvane-kit"

bash scripts/emulated-tests.sh "$build" "$PWD/scripts/qemu-aarch64.sh" aarch64 "$start"

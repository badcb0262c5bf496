#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fills the project's own armel sysroot (build/arm/sysroot by default) with the Debian 12 armel
# packages the ARM cross-build links against: SDL 1.2 with every library it loads, zlib, libpng
# and the test and benchmark libraries (through scripts/sysroot.sh: downloaded and unpacked,
# nothing installed). Usage: scripts/arm-sysroot.sh [SYSROOT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
# The cross compiler keeps its own C and C++ runtimes, so those are left out, and so is elogind,
# the alternative to systemd's library.
exec bash scripts/sysroot.sh armel - "${1:-build/arm/sysroot}" \
  "libsdl1.2-dev zlib1g-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev" \
  "libsdl1.2debian zlib1g libpng16-16 libbenchmark1debian" \
  "libc6 libgcc-s1 libstdc++6 gcc-12-base libelogind0"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fills the project's own aarch64 sysroot (build/aarch64/sysroot by default) with Debian 11's arm64
# packages: its C library (glibc 2.31) and GCC 10 runtime are what the port is built against, so
# no program asks for a newer C library than the oldest firmware has; SDL 1.2, zlib and libpng
# for the game, the kit and the tests. Downloaded and unpacked through scripts/sysroot.sh,
# nothing installed. Usage: scripts/aarch64-sysroot.sh [SYSROOT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/sysroot.sh arm64 bullseye "${1:-build/aarch64/sysroot}" \
  "libc6-dev linux-libc-dev libgcc-10-dev libstdc++-10-dev libsdl1.2-dev zlib1g-dev libpng-dev
   libgtest-dev libgmock-dev" \
  "libc6 libgcc-s1 libstdc++6 libsdl1.2debian zlib1g libpng16-16" \
  "libelogind0"

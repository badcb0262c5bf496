#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one aarch64 program of the port's cross-build on this machine under qemu-aarch64 user-mode
# emulation, with the C library and every other library from the project's aarch64 sysroot
# (MORVANE_AARCH64_SYSROOT, default build/aarch64/sysroot). Extra qemu options go in
# MORVANE_QEMU_OPTIONS. Usage: scripts/qemu-aarch64.sh PROGRAM [ARG...]
set -euo pipefail
sysroot=${MORVANE_AARCH64_SYSROOT:-$(realpath -m "$(dirname "$0")/../build/aarch64/sysroot")}
lib=$sysroot/usr/lib/aarch64-linux-gnu
# shellcheck disable=SC2086
exec qemu-aarch64 -L "$sysroot" \
  -E "LD_LIBRARY_PATH=${MORVANE_AARCH64_LIBS:+$MORVANE_AARCH64_LIBS:}$lib:$sysroot/lib/aarch64-linux-gnu:$lib/pulseaudio" \
  ${MORVANE_QEMU_OPTIONS:-} "$@"

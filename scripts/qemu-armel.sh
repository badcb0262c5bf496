#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one armel program of the cross-build on this machine under qemu-arm user-mode emulation:
# the C library and C++ runtime of Debian's cross compiler, the other libraries from the
# project's armel sysroot (MORVANE_ARM_SYSROOT, default build/arm/sysroot). Extra qemu options
# (instruction counting) go in MORVANE_QEMU_OPTIONS. Usage: scripts/qemu-armel.sh PROGRAM [ARG...]
set -euo pipefail
sysroot=${MORVANE_ARM_SYSROOT:-$(realpath -m "$(dirname "$0")/../build/arm/sysroot")}
lib=$sysroot/usr/lib/arm-linux-gnueabi
# shellcheck disable=SC2086
exec qemu-arm -L /usr/arm-linux-gnueabi \
  -E "LD_LIBRARY_PATH=$lib:$sysroot/lib/arm-linux-gnueabi:$lib/pulseaudio" \
  ${MORVANE_QEMU_OPTIONS:-} "$@"

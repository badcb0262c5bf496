#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the sdl12-compat that the aarch64 port bundles (build/aarch64/sdl12-compat by default):
# Debian 12's arm64 build of it, fitted to the oldest firmware's C library. Its only symbols newer
# than glibc 2.30 are dlopen, dlsym and dlclose, which glibc 2.34 moved from libdl into the C
# library. patchelf drops their version and adds libdl.so.2, which older C libraries hold them in
# and newer ones still ship for old programs; the version need they leave unused (GLIBC_2.34) is
# rewritten into the GLIBC_2.17 need the library already has, so the loader asks for nothing
# newer. The package comes through scripts/sysroot.sh, nothing is installed, and
# scripts/glibc-needs.sh checks the result. Writes OUT_DIR/libSDL-1.2.so.0 and
# OUT_DIR/copyright. Usage: scripts/aarch64-sdl12-compat.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/aarch64/sdl12-compat}")
root=$out/package
bash scripts/sysroot.sh arm64 bookworm "$root" "libsdl1.2-compat" "" ""

lib=$(find "$root/usr/lib/aarch64-linux-gnu/sdl12-compat" -name 'libSDL-1.2.so.1.*' -type f | head -n 1)
[ -n "$lib" ] || { echo "sdl12-compat: no libSDL-1.2.so.1.* in the package" >&2; exit 1; }
so=$out/libSDL-1.2.so.0
cp "$lib" "$so.new"
patchelf --clear-symbol-version dlopen --clear-symbol-version dlsym --clear-symbol-version dlclose \
  --add-needed libdl.so.2 "$so.new"

# The C library's version needs: the section's file offset, then each entry's offset within it.
needs=$(readelf -V -W "$so.new")
section=$(echo "$needs" | awk '/\.gnu\.version_r/ {found = 1} found && /Offset:/ {print $4; exit}')
entry_of() {
  echo "$needs" | awk -v name="$1" '/File: libc\.so\.6/ {inside = 1; next} /File:/ {inside = 0}
    inside && $0 ~ "Name: " name " " {sub(":", "", $1); print $1}'
}
unused=$(entry_of GLIBC_2.34) kept=$(entry_of GLIBC_2.17)
[ -n "$section" ] && [ -n "$kept" ] || { echo "sdl12-compat: unexpected version needs" >&2; exit 1; }
if [ -n "$unused" ]; then
  # An entry is {hash 4, flags 2, index 2, name 4, next 4}: take the kept one's hash and name.
  for field in 0 8; do
    dd if="$so.new" bs=1 skip=$((section + kept + field)) count=4 status=none |
      dd of="$so.new" bs=1 seek=$((section + unused + field)) count=4 conv=notrunc status=none
  done
fi
mv "$so.new" "$so"
cp "$root/usr/share/doc/libsdl1.2-compat/copyright" "$out/copyright"
bash scripts/glibc-needs.sh "$so"

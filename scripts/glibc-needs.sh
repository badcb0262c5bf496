#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when any of the given ELF files asks for a C library symbol version newer than the oldest
# firmware's (glibc 2.30, or MAX): a program built against a newer one does not start there. Reads
# each file's version needs with readelf, so it checks what was built, not what was meant.
# Prints "FILE: GLIBC_x.y" for the newest need of each. Usage: scripts/glibc-needs.sh [--max X.Y] ELF...
set -euo pipefail
max=2.30
if [ "${1:-}" = --max ]; then max=$2; shift 2; fi
status=0
for elf in "$@"; do
  newest=$(readelf -V -W "$elf" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n 1)
  echo "$(basename "$elf"): GLIBC_${newest:-none}"
  if [ -n "$newest" ] && [ "$(printf '%s\n%s\n' "$newest" "$max" | sort -V | tail -n 1)" != "$max" ]; then
    echo "$elf asks for GLIBC_$newest, newer than the oldest firmware's $max" >&2
    status=1
  fi
done
exit $status

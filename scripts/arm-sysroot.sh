#!/usr/bin/env bash
# Fills the project's own armel sysroot (build/arm/sysroot by default) with the Debian 12 armel
# packages the ARM cross-build links against: SDL 1.2 with every library it loads, zlib, libpng
# and the test and benchmark libraries. The .deb files come from `apt-get download` through a
# private apt state under build/arm/apt and are unpacked with `dpkg-deb -x`: nothing is installed
# and the machine's architectures and package lists stay as they were. A finished sysroot is kept
# and reused until this list changes. Usage: scripts/arm-sysroot.sh [SYSROOT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
sysroot=$(realpath -m "${1:-build/arm/sysroot}")
state=$(dirname "$sysroot")/apt

# Headers, link libraries and CMake package files: no dependencies taken.
dev_packages="libsdl1.2-dev zlib1g-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev"
# Libraries the programs load at run time, taken with everything they depend on, less what the
# cross compiler brings itself (the C and C++ runtimes) and elogind, the alternative to systemd's
# library.
runtime_roots="libsdl1.2debian zlib1g libpng16-16 libbenchmark1debian"
from_compiler="libc6 libgcc-s1 libstdc++6 gcc-12-base libelogind0"

stamp="$sysroot/.packages"
wanted="$dev_packages | $runtime_roots | $from_compiler"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  echo "armel sysroot: cached in $sysroot"
  exit 0
fi

mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
: >"$state/status"
apt_options=(-o "Dir::State::Lists=$state/lists" -o "Dir::State::status=$state/status"
  -o "Dir::Cache=$state/cache" -o APT::Architecture=armel -o APT::Architectures=armel
  -o Acquire::Languages=none -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
echo "armel sysroot: reading the armel package lists"
apt-get "${apt_options[@]}" -qq update </dev/null

runtime=$(apt-cache "${apt_options[@]}" depends --recurse --no-recommends --no-suggests --no-conflicts \
  --no-breaks --no-replaces --no-enhances $runtime_roots | grep '^[a-z0-9]' | sort -u)
packages=$(printf '%s\n' $dev_packages $runtime | grep -vxF -f <(printf '%s\n' $from_compiler) | sort -u)
echo "armel sysroot: downloading $(echo $packages | wc -w) packages"
(cd "$state/debs" && rm -f ./*.deb && apt-get "${apt_options[@]}" -qq download $packages </dev/null)

rm -rf "$sysroot"
mkdir -p "$sysroot"
for deb in "$state/debs"/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
# Link-time symlinks that point at absolute paths would leave the sysroot for the host's files.
find "$sysroot" -type l -lname '/*' | while read -r link; do
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$(readlink "$link")")" "$link"
done
echo "$wanted" >"$stamp"
echo "armel sysroot: ready in $sysroot"

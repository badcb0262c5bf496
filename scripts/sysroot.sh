#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fills a sysroot for a cross-build with one Debian architecture's packages: headers and link
# libraries taken without their dependencies, run-time libraries taken with everything they depend
# on. The .deb files come from `apt-get download` through a private apt state beside the sysroot and
# are unpacked with `dpkg-deb -x`: nothing is installed, and the machine's architectures and package
# lists stay as they were. A finished sysroot is kept and reused until its package lists change.
# Usage: scripts/sysroot.sh ARCH SUITE SYSROOT_DIR "DEV_PACKAGES" "RUNTIME_ROOTS" "LEFT_OUT"
#   SUITE: a Debian release to read instead of the machine's own ("-" for the machine's lists);
#   RUNTIME_ROOTS may be empty: then only DEV_PACKAGES are taken;
#   LEFT_OUT: packages never taken (what the cross compiler or the target brings itself).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
arch=$1 suite=$2 sysroot=$(realpath -m "$3") dev_packages=$4 runtime_roots=$5 left_out=$6
state=$(dirname "$sysroot")/apt

stamp="$sysroot/.packages"
wanted="$arch $suite | $dev_packages | $runtime_roots | $left_out"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  echo "$arch sysroot: cached in $sysroot"
  exit 0
fi

mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
: >"$state/status"
apt_options=(-o "Dir::State::Lists=$state/lists" -o "Dir::State::status=$state/status"
  -o "Dir::Cache=$state/cache" -o APT::Architecture="$arch" -o APT::Architectures="$arch"
  -o Acquire::Languages=none -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
if [ "$suite" != - ]; then
  echo "deb $(morvane_debian_mirror) $suite main" >"$state/sources.list"
  apt_options+=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=/dev/null")
fi
echo "$arch sysroot: reading the $arch package lists"
apt-get "${apt_options[@]}" -qq update </dev/null

runtime=
if [ -n "${runtime_roots// /}" ]; then
  runtime=$(apt-cache "${apt_options[@]}" depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances $runtime_roots | grep '^[a-z0-9]' | sort -u)
fi
packages=$(printf '%s\n' $dev_packages $runtime | grep -vxF -f <(printf '%s\n' $left_out) | sort -u)
echo "$arch sysroot: downloading $(echo $packages | wc -w) packages"
(cd "$state/debs" && rm -f ./*.deb && apt-get "${apt_options[@]}" -qq download $packages </dev/null)

rm -rf "$sysroot"
mkdir -p "$sysroot"
for deb in "$state/debs"/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
# Link-time symlinks that point at absolute paths would leave the sysroot for the host's files.
find "$sysroot" -type l -lname '/*' | while read -r link; do
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$(readlink "$link")")" "$link"
done
echo "$wanted" >"$stamp"
echo "$arch sysroot: ready in $sysroot"

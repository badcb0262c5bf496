#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fetches zlib's C sources for the web build from Debian's source package, pinned to one version,
# into DEST (default build/web/zlib). A private apt source list and state folder under DEST are
# used, so the machine's own apt configuration is never touched. Does nothing when DEST already
# holds that version.
set -euo pipefail
. "$(dirname "$0")/../scripts/deps.sh"
ZLIB_DEBIAN_VERSION="1:1.2.13.dfsg-1"
ZLIB_UPSTREAM="1.2.13"
dest="${1:-build/web/zlib}"
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
src="$dest/src"
if [ -f "$src/.version" ] && [ "$(cat "$src/.version")" = "$ZLIB_DEBIAN_VERSION" ]; then exit 0; fi

apt_dir="$dest/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/download"
echo "deb-src $(morvane_debian_mirror) bookworm main" >"$apt_dir/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
             -o "Dir::State::Status=/var/lib/dpkg/status" -o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" -qq update </dev/null
(cd "$apt_dir/download" && apt-get "${apt_options[@]}" -qq --download-only source "zlib=$ZLIB_DEBIAN_VERSION" </dev/null)
orig=$(ls "$apt_dir"/download/zlib_"$ZLIB_UPSTREAM"*.orig.tar.* | head -1)
rm -rf "$src" && mkdir -p "$src"
tar -xf "$orig" -C "$src" --strip-components=1
echo "$ZLIB_DEBIAN_VERSION" >"$src/.version"

# SPDX-License-Identifier: MIT
# Sourced by ./play and ./check: makes sure the Debian packages the build needs are installed.
# As root it installs what is missing (one apt-get update first); otherwise it prints the exact
# command and stops.

# What building the game, its kit and its data needs.
MORVANE_BUILD_PACKAGES="cmake g++ make pkg-config libsdl1.2-dev zlib1g-dev libpng-dev"
# What the tests add: GoogleTest, and Xvfb, xdotool and xwd (x11-apps) for the end-to-end tests.
MORVANE_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps"
# What building and checking the Debian package adds (scripts/package.sh): dpkg-shlibdeps,
# lintian and the AppStream validator; the sdl12-compat stage needs only apt-get and dpkg-deb.
MORVANE_PACKAGE_PACKAGES="dpkg-dev lintian appstream"
# What the fuzz targets add: clang and its runtime (libFuzzer and the sanitizers).
MORVANE_FUZZ_PACKAGES="clang libclang-rt-14-dev"

# What the web build adds (web/build.sh, ./play --web): Emscripten, and python3 for its small
# static server. Its browser test (web/check.sh) adds chromium and Node with npm, which installs
# puppeteer-core into the build folder. Installed without recommends: Debian's emscripten and
# chromium would otherwise bring in about a hundred more packages.
MORVANE_WEB_BUILD_PACKAGES="emscripten python3"
MORVANE_WEB_TEST_PACKAGES="chromium nodejs"

# What the ARM cross-build and its tests under emulation add (scripts/arm-check.sh); the armel
# libraries themselves go into the project's own sysroot, never into the machine.
MORVANE_ARM_PACKAGES="g++-arm-linux-gnueabi qemu-user"
# What the aarch64 port adds (scripts/aarch64-check.sh): clang and lld cross-compile against a
# sysroot of Debian 11 packages, whose C library is old enough for every firmware; GCC's own
# cross runtime asks for a newer one. patchelf fits the bundled sdl12-compat to that C library;
# zip and unzip make and open the port's archive; the architecture's binutils strip the game in it.
MORVANE_AARCH64_PACKAGES="clang lld qemu-user patchelf unzip zip binutils-aarch64-linux-gnu"

# morvane_debian_mirror: the Debian mirror this machine's apt reads (MORVANE_DEBIAN_MIRROR overrides),
# for the scripts that read another release's or another architecture's packages privately.
morvane_debian_mirror() {
  local uri
  if [ -n "${MORVANE_DEBIAN_MIRROR:-}" ]; then echo "$MORVANE_DEBIAN_MIRROR"; return; fi
  uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's/^URIs: *\([^ ]*\).*/\1/p' | grep -v security | head -n 1)
  [ -n "$uri" ] || uri=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1)
  echo "${uri%/}"
}

morvane_missing_packages() {
  local missing="" p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

# morvane_install_deps PACKAGE...: installs the missing ones, or explains how and exits.
morvane_install_deps() {
  local missing
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "No dpkg here: install by hand the equivalents of: $*" >&2
    return 0
  fi
  missing=$(morvane_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing$missing ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get update -qq </dev/null || ! apt-get install -y -qq $missing </dev/null >/dev/null; then
      echo "Installing$missing failed." >&2
      exit 1
    fi
  else
    echo "Morvane needs these packages first:" >&2
    echo "  sudo apt-get install$missing" >&2
    exit 1
  fi
}

# morvane_try_install_deps PACKAGE...: like morvane_install_deps, but for optional stages: returns
# non-zero with the reason on standard error instead of ending the script.
morvane_try_install_deps() {
  local missing
  command -v dpkg-query >/dev/null 2>&1 || { echo "no dpkg on this machine" >&2; return 1; }
  missing=$(morvane_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "not root, and these packages are missing (sudo apt-get install$missing)" >&2
    return 1
  fi
  echo "Installing$missing ..." >&2
  export DEBIAN_FRONTEND=noninteractive
  if ! apt-get update -qq </dev/null || ! apt-get install -y -qq --no-install-recommends $missing </dev/null >/dev/null; then
    echo "installing$missing failed" >&2
    return 1
  fi
}

# morvane_try_web_deps [test]: the web build's packages (and with "test" its browser test's), as
# morvane_try_install_deps does; npm only where no npm command exists already (Node's own
# distributions bring theirs).
morvane_try_web_deps() {
  local packages="$MORVANE_WEB_BUILD_PACKAGES"
  if [ "${1:-}" = test ]; then
    packages="$packages $MORVANE_WEB_TEST_PACKAGES"
    command -v npm >/dev/null 2>&1 || packages="$packages npm"
  fi
  # shellcheck disable=SC2086
  morvane_try_install_deps $packages
}

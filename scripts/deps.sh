# Sourced by ./play and ./check: makes sure the Debian packages the build needs are installed.
# As root it installs what is missing; otherwise it prints the exact command and stops.
MORVANE_PACKAGES="cmake g++ make pkg-config libsdl1.2-dev zlib1g-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps"

morvane_missing_packages() {
  local missing=""
  for p in $MORVANE_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

morvane_install_deps() {
  local missing
  missing=$(morvane_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null || {
      echo "Installing$missing failed." >&2
      exit 1
    }
  else
    echo "Morvane needs these packages first:" >&2
    echo "  sudo apt-get install$missing" >&2
    exit 1
  fi
}

# SPDX-License-Identifier: MIT
# Sourced by web/check.sh and web/audit.sh: serve_site DIR LOG serves the folder on 127.0.0.1 at
# a free port (set in $port), gzipped as a web host serves it (web/serve.py), until the script exits,
# and returns once the server answers.
serve_site() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 "$(dirname "${BASH_SOURCE[0]}")/serve.py" "$port" "$1" >"$2" 2>&1 &
  server=$!
  # The stopped server's status (143) must not become the script's: set -e holds inside the trap too.
  trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
  done
}

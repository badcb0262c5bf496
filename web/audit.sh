#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lighthouse's view of the web version (not part of ./check): builds it (web/build.sh), serves it
# on 127.0.0.1 and runs Lighthouse, at the version web/audit/package.json pins, in Debian's chromium
# as a phone and as a desktop, printing the performance, accessibility and best-practice scores.
# The reports go to build/web/audit (report-phone.html, report-desktop.html).
# Usage: web/audit.sh   (after `. scripts/deps.sh; morvane_try_web_deps test`)
set -euo pipefail
cd "$(dirname "$0")/.."
node_dir=build/web/audit-node
reports=build/web/audit
out=$(web/build.sh)

if ! cmp -s web/audit/package.json "$node_dir/package.json" || [ ! -d "$node_dir/node_modules/lighthouse" ]; then
  rm -rf "$node_dir" && mkdir -p "$node_dir" && cp web/audit/package.json "$node_dir/"
  (cd "$node_dir" && npm install --no-audit --no-fund --loglevel=error)
fi
mkdir -p "$reports"

source web/serve.bash
serve_site "$out" "$reports/server.log"

# As root, chromium runs only without its sandbox; nothing but this local page is opened.
for form in phone desktop; do
  preset=()
  [ "$form" = desktop ] && preset=(--preset=desktop)
  CHROME_PATH=${CHROMIUM:-/usr/bin/chromium} "$node_dir/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" \
    --quiet --chrome-flags="--headless=new --no-sandbox" "${preset[@]}" \
    --only-categories=performance,accessibility,best-practices --output=json --output=html \
    --output-path="$reports/report-$form"
  node -e '
    const report = require(process.argv[1]);
    const scores = Object.values(report.categories).map((c) => `${c.title.toLowerCase()} ${Math.round(c.score * 100)}`);
    console.log(`${process.argv[2]}: ${scores.join(", ")}`);
  ' "$(pwd)/$reports/report-$form.report.json" "$form"
done

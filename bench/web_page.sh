#!/usr/bin/env bash
# The page of `make web` in headless chromium (bench/web_page.mjs): frames a
# second and main-thread share at 1920 x 1080, opening setup, load size.
# Usage: bench/web_page.sh BUILD_DIR [SECONDS]; the page is looked for in
# build/web beside the build, or in GYRELLES_WEB_DIR.
set -euo pipefail
build=${1:?usage: web_page.sh BUILD_DIR [SECONDS]}
page=${GYRELLES_WEB_DIR:-$(dirname "$build")/web}
chromium=${GYRELLES_CHROMIUM:-/usr/bin/chromium}
if ! command -v node >/dev/null || [ ! -x "$chromium" ] || [ ! -f "$page/gyrelles.wasm" ]; then
    echo "web page: skipped, node, $chromium or the page in $page (make web) is missing"
    exit 0
fi
node "$(dirname "$0")/web_page.mjs" "$chromium" "$page" "${2:-10}"

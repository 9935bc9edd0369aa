#!/usr/bin/env bash
# Runs one of the page's browser tests (tests/web/page_test.js) in Debian's Chromium, headless.
# puppeteer-core comes from npm into build/web/npm (installed once, without a lockfile); the
# desktop program gives the reference pictures, table and dates.
# Usage: page.sh TEST BUILD_DIR
set -euo pipefail
test=$1
build=$2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
npm_dir="$build/web/npm"
if [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
    mkdir -p "$npm_dir"
    cp "$here/package.json" "$npm_dir/"
    (cd "$npm_dir" && npm install --no-package-lock --no-audit --no-fund --loglevel=error)
fi
export NODE_PATH="$npm_dir/node_modules"
export ZEIT_PAGE="$build/web/zeitgleichung.html"
export ZEIT_PROGRAM="$build/src/app/zeitgleichung"
export ZEIT_NUMBERS="$build/tests/web/web_numbers_desktop"
exec node "$here/page_test.js" "$test"

#!/usr/bin/env bash
# Runs one of the page's browser tests (tests/web/page_test.js) in Debian's Chromium, headless,
# against the desktop program (reference pictures, table and dates). "driver" installs
# puppeteer-core from npm into BUILD_DIR/web/npm (once, without a lockfile), for the others.
# Missing tools skip a test (status 77) on a developer's machine; in CI (CI set) they fail it.
# Usage: page.sh TEST BUILD_DIR [DESKTOP_PROGRAM NUMBERS_PROGRAM]
set -euo pipefail
test=$1
build=$2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
npm_dir="$build/web/npm"

skip() {
    if [ -n "${CI:-}" ]; then
        echo "FAIL (CI): $*"
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}

for tool in node npm; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/test installs it)"
done
[ -x /usr/bin/chromium ] || skip "Debian's chromium is not installed (scripts/test installs it)"

if [ "$test" = driver ]; then
    if [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
        mkdir -p "$npm_dir"
        cp "$here/package.json" "$npm_dir/"
        (cd "$npm_dir" && npm install --no-package-lock --no-audit --no-fund --loglevel=error) ||
            skip "puppeteer-core could not be installed from npm"
    fi
    exit 0
fi
[ -d "$npm_dir/node_modules/puppeteer-core" ] || skip "no puppeteer-core in $npm_dir (page_driver)"
export NODE_PATH="$npm_dir/node_modules"
export ZEIT_PAGE="$build/web/zeitgleichung.html"
export ZEIT_PROGRAM="${3:-$build/src/app/zeitgleichung}"
export ZEIT_NUMBERS="${4:-$build/tests/web/web_numbers_desktop}"
exec node "$here/page_test.js" "$test"

#!/usr/bin/env bash
# Runs a program built for the desktop and the same program built for the browser (under node)
# with the same arguments; their outputs, reals written as their 80 bits, must be equal line for
# line.
# Usage: compare.sh DESKTOP_PROGRAM WEB_PROGRAM.js [ARGUMENT...]
set -euo pipefail
desktop=$1
web=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$desktop" "$@" >"$work/desktop.txt"
node "$web" "$@" >"$work/web.txt"
if ! cmp -s "$work/desktop.txt" "$work/web.txt"; then
    echo "The browser's output differs from the desktop's (desktop <, browser >):"
    diff "$work/desktop.txt" "$work/web.txt" | head -20
    exit 1
fi
echo "$(wc -l <"$work/desktop.txt") lines equal"

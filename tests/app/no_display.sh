#!/bin/sh
# Without DISPLAY and WAYLAND_DISPLAY the program says in one German line that it needs a
# graphical desktop and ends with status 1, instead of Qt's abort with a core dump.
# Usage: no_display.sh PATH_TO_ZEITGLEICHUNG

set -u
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ulimit -c 0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$1" >out.txt 2>err.txt
status=$?
fail() {
    echo "FAIL: $*"
    echo "--- stdout:"; cat out.txt
    echo "--- stderr:"; cat err.txt
    exit 1
}
[ "$status" -eq 1 ] || fail "status $status, not 1"
[ ! -s out.txt ] || fail "something was written to stdout"
[ "$(wc -l <err.txt)" -eq 1 ] || fail "not exactly one line on stderr"
grep -q 'braucht eine grafische Oberfläche' err.txt && grep -q 'DISPLAY' err.txt &&
    grep -q 'WAYLAND_DISPLAY' err.txt || fail "the line does not name the desktop and the variables"
echo "PASS: $(cat err.txt)"

#!/bin/sh
# The real program on a real X server: its window covers the whole screen, Ctrl+Shift+C leaves it
# running, and Ctrl+C ends it with status 0. Skipped (status 77) without Xvfb or xdotool.
# Usage: x11_smoke.sh PATH_TO_ZEITGLEICHUNG

set -u
if [ ! -x "$1" ]; then
    echo "FAIL: no program at $1"
    exit 1
fi
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"

for tool in Xvfb xdotool xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work="$(mktemp -d)"
xvfb=""
app=""
cleanup() {
    if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -s "$work/app.log" ]; then
        echo "--- program output:"
        cat "$work/app.log"
    fi
    exit 1
}

# Up to the given number of tenths of a second until the command succeeds.
retry() {
    tenths="$1"
    shift
    i=0
    while [ "$i" -lt "$tenths" ]; do
        if "$@"; then
            return 0
        fi
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# The server picks a free display itself and reports its number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
has_display() { [ -s "$work/display" ]; }
retry 100 has_display || { echo "SKIP: Xvfb did not start"; cat "$work/xvfb.log"; exit 77; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb

(cd "$work" && exec "$program") >"$work/app.log" 2>&1 &
app=$!

window=""
find_window() {
    window="$(xdotool search --onlyvisible --name '^zeitgleichung$' 2>/dev/null | head -n1)"
    [ -n "$window" ]
}
retry 100 find_window || fail "no window named zeitgleichung appeared"

info="$(xwininfo -id "$window")"
value() { echo "$info" | sed -n "s/^ *$1: *\(-\{0,1\}[0-9]*\).*/\1/p"; }
x="$(value 'Absolute upper-left X')"
y="$(value 'Absolute upper-left Y')"
width="$(value 'Width')"
height="$(value 'Height')"
[ "$x" = 0 ] && [ "$y" = 0 ] && [ "$width" = 1280 ] && [ "$height" = 800 ] ||
    fail "the window is ${width}x${height}+${x}+${y}, not the screen 1280x800+0+0"

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
retry 50 has_focus || fail "the window did not get the keyboard focus"

xdotool key --clearmodifiers ctrl+shift+c
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "Ctrl+Shift+C ended the program"

xdotool key --clearmodifiers ctrl+c
ended() { ! kill -0 "$app" 2>/dev/null; }
retry 50 ended || fail "Ctrl+C did not end the program within 5 s"
wait "$app"
status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS: the window covered the screen and Ctrl+C ended the program with status 0"
exit 0

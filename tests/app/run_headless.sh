#!/bin/bash
# The README's run command on a machine without a display: it says first that the window needs a
# graphical desktop, then writes the picture of a finished run into the build folder and says
# where it is and how to start the window.
# Usage: run_headless.sh SOURCE_DIR BUILD_DIR
set -u
source_dir="$1"
build_dir="$2"
picture="$build_dir/zeitgleichung.png"
rm -f "$picture"
output="$(env -u DISPLAY -u WAYLAND_DISPLAY BUILD_DIR="$build_dir" XDG_RUNTIME_DIR= \
    bash "$source_dir/scripts/run" 2>&1)"
status=$?
fail() {
    echo "FAIL: $*"
    echo "--- output:"
    echo "$output"
    exit 1
}
[ "$status" -eq 0 ] || fail "status $status"
first="$(printf '%s\n' "$output" | head -n 1)"
# Word for word what the program itself says without a display.
program_says="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$build_dir/src/app/zeitgleichung" 2>&1 >/dev/null)"
[ -n "$program_says" ] && [ "$first" = "$program_says" ] ||
    fail "the first line is not the program's: '$first' / '$program_says'"
printf '%s\n' "$output" | grep -qF "Das Bild liegt in $picture" || fail "no word of where the picture is"
printf '%s\n' "$output" | grep -q "öffnet scripts/run das Fenster" ||
    fail "no word of how to start the window"
[ -f "$picture" ] || fail "no picture at $picture"
# A PNG of 1920 x 1080: the signature, then IHDR with width and height as 32-bit big-endian.
header="$(od -A n -t x1 -N 24 "$picture" | tr -d ' \n')"
[ "${header:0:32}" = "89504e470d0a1a0a0000000d49484452" ] || fail "not a PNG: $header"
[ "${header:32:16}" = "0000078000000438" ] || fail "not 1920 x 1080: ${header:32:16}"
echo "PASS"

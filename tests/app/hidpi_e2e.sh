#!/bin/sh
# The real program on an X server at 192 dpi (Xft.dpi 192, as a desktop set to 200 %): Qt gives
# the window a device pixel ratio of 2, the run is drawn in the screen's own pixels, and "s" saves
# them all: the screenshot of the finished run equals, byte for byte, the picture of --bild for the
# logical screen with --skalierung 2.
# Skipped (status 77) without Xvfb, xdotool, xprop or ImageMagick; in CI (CI set) that fails.
# Usage: hidpi_e2e.sh PATH_TO_ZEITGLEICHUNG PATH_TO_TITLE_FILE

. "$(dirname "$0")/e2e_lib.sh"
e2e_arguments 2 "" "$@"
e2e_require Xvfb xdotool xprop import convert compare identify cmp od

width=2048
height=1536
# -noreset: the resources stay when the last client leaves (a server reset would drop them).
e2e_start_xvfb "${width}x${height}" -dpi 192 -noreset
# What xrdb would load from a desktop's settings; Qt reads it from the root window at its start.
resources="$(printf 'Xft.dpi:\t192\nX')"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "${resources%X}" ||
    fail "the X resources could not be set"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

(cd "$work" && "$program" --bild reference.bmp --groesse "$((width / 2))x$((height / 2))" \
    --skalierung 2) >"$work/picture.log" 2>&1 || fail "--bild --skalierung 2 failed"

e2e_start_program
main=""
find_main() {
    main="$(xdotool search --onlyvisible --name '^zeitgleichung' 2>/dev/null | head -n1)"
    [ -n "$main" ]
}
retry 100 find_main || fail "no window named zeitgleichung appeared"
e2e_answer_questions
e2e_wait_for_picture 300 "$work/reference.bmp" ||
    fail "the finished run on the screen is not the picture of --bild at 200 %"
e2e_shot hidpi-finished

xdotool key --clearmodifiers s
saved() { [ -s "$work/run/zeitgleichung01.bmp" ]; }
retry 50 saved || fail "no screenshot was saved"
shot_size="$(bmp_size "$work/run/zeitgleichung01.bmp")"
[ "$shot_size" = "${width}x${height}" ] ||
    fail "the screenshot has $shot_size pixels, not the screen's ${width}x${height}"
cmp -s "$work/run/zeitgleichung01.bmp" "$work/reference.bmp" ||
    fail "the screenshot differs from the picture of --bild --skalierung 2"

xdotool key --clearmodifiers ctrl+c
e2e_expect_end 50 "Ctrl+C"
echo "PASS: at 192 dpi the screenshot has ${shot_size} pixels and equals --bild --skalierung 2"
exit 0

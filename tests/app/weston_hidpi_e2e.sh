#!/bin/sh
# The real program on Wayland under weston's desktop shell with --scale=2 (an output at 200 %):
# the run is drawn in the output's own pixels, and the screenshot of the finished run has twice
# the window's logical size and equals, byte for byte, --bild for that size with --skalierung 2.
# weston runs on its X11 backend inside Xvfb, as in weston_e2e.sh.
# Skipped (status 77) without Xvfb, weston, Qt's Wayland platform, xdotool or ImageMagick; in
# CI (CI set) that fails.
# Usage: weston_hidpi_e2e.sh PATH_TO_ZEITGLEICHUNG PATH_TO_TITLE_FILE

. "$(dirname "$0")/e2e_lib.sh"
e2e_arguments 2 "" "$@"
e2e_require Xvfb weston xdotool import convert compare cmp od
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    skip "Qt's Wayland platform (qt6-wayland) is not installed"

width=1024 # logical pixels of weston's output
height=768
e2e_start_xvfb "$((2 * width))x$((2 * height))"
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime"
export XDG_RUNTIME_DIR
weston --backend=x11-backend.so --width="$width" --height="$height" --scale=2 --no-config \
    --socket=zeitgleichung-hidpi --idle-time=0 >"$work/weston.log" 2>&1 &
e2e_started $!

# The shell is ready when its panel stands at the top: the top rows differ from the middle.
pixel() {
    convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1 \2 \3/p'
}
panel_drawn() {
    import -window root "$work/screen.png" 2>/dev/null &&
        [ "$(pixel 1000 10)" != "$(pixel 1000 "$height")" ]
}
retry 150 panel_drawn || fail "weston's desktop shell did not come up"

e2e_start_program env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=zeitgleichung-hidpi
# The keyboard of weston's X window follows the pointer.
xdotool mousemove $((2 * width - 40)) $((2 * height - 80))
alive() { kill -0 "$app" 2>/dev/null || fail "the program ended early"; }

# The questions, each answered with Enter, until the plot stands: its red key legend on the last
# rows of the screen.
legend_seen() {
    import -window root "$work/screen.png" 2>/dev/null &&
        [ "$(convert "$work/screen.png" -crop "$((2 * width))x60+0+$((2 * height - 60))" +repage \
            -fuzz 12% -fill white +opaque "srgb(252,40,40)" -format '%@' info:- 2>/dev/null |
            cut -c1-3)" != "0x0" ]
}
answers=0
while ! legend_seen; do
    alive
    answers=$((answers + 1))
    [ "$answers" -le 100 ] || fail "the questions did not end, or the key legend is not on the screen"
    xdotool key --clearmodifiers Return
    sleep 0.3
done
# A screenshot at once tells the window's size (the keyboard may still be on its way from the
# dialog to the main window: "s" again until one is saved).
bmp="$work/run/zeitgleichung01.bmp"
presses=0
while [ ! -s "$bmp" ]; do
    alive
    presses=$((presses + 1))
    [ "$presses" -le 20 ] || fail "no screenshot was saved"
    xdotool key --clearmodifiers s
    retry 10 test -s "$bmp"
done
complete() { [ "$(wc -c <"$bmp")" -eq $((54 + ${size%x*} * 3 * ${size#*x})) ]; }
size="$(bmp_size "$bmp")"
retry 50 complete || fail "zeitgleichung01.bmp stays incomplete"
device_width="${size%x*}"
device_height="${size#*x}"
[ "$device_width" -eq $((2 * width)) ] ||
    fail "the screenshot is $size, not the width of the output's ${width} logical pixels at 200 %"

# The window lies below the panel, the picture in its lowest rows of the screen.
(cd "$work" && "$program" --bild reference.bmp \
    --groesse "$((device_width / 2))x$((device_height / 2))" --skalierung 2) \
    >"$work/picture.log" 2>&1 || fail "--bild --skalierung 2 failed"
top=$((2 * height - device_height))
# The pointer onto the panel, out of the picture; the keyboard stays with the window.
xdotool mousemove "$width" 10
shows_finished_run() {
    alive
    import -window root "$work/screen.png" 2>/dev/null &&
        convert "$work/screen.png" -crop "${size}+0+$top" +repage "$work/window.png" &&
        [ "$(compare -metric AE "$work/window.png" "$work/reference.bmp" null: 2>&1)" = 0 ]
}
# Each look takes the better part of a second; a run lasts about eight.
retry 60 shows_finished_run || {
    e2e_shot weston-hidpi-not-finished
    fail "the finished run on the screen is not the picture of --bild at 200 %"
}
e2e_shot weston-hidpi-finished

taken="$(ls "$work/run" | grep -c '^zeitgleichung.*\.bmp$')"
xdotool key --clearmodifiers s
shot="$work/run/zeitgleichung$(printf '%02d' $((taken + 1))).bmp"
saved() { [ -s "$shot" ] && [ "$(wc -c <"$shot")" -eq "$(wc -c <"$work/reference.bmp")" ]; }
retry 50 saved || fail "no complete screenshot of the finished run"
cmp -s "$shot" "$work/reference.bmp" ||
    fail "the screenshot differs from the picture of --bild --skalierung 2"

xdotool key --clearmodifiers ctrl+c
e2e_expect_end 50 "Ctrl+C"
echo "PASS: weston at 200 %: the screenshot has $size pixels and equals --bild --skalierung 2"
exit 0

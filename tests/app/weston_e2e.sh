#!/bin/sh
# The real program on Wayland (QT_QPA_PLATFORM=wayland) under weston's desktop shell, which puts
# a panel at the top: the questions are answered by typing, the picture fills the window below
# the panel (its key legend is seen on the last rows of the screen), "s" writes a picture of the
# window's size, Ctrl+C ends with status 0; a second start survives a click where a title bar
# would offer to maximise the dialog, and Esc in the dialog ends it with status 0.
# weston runs on its X11 backend inside Xvfb, which gives it a seat, so xdotool can type; the
# screen is read with ImageMagick's import, since no X tool sees Wayland windows.
# Skipped (status 77) without Xvfb, weston, Qt's Wayland platform, xdotool or ImageMagick; in
# CI (CI set) that fails.
# Usage: weston_e2e.sh PATH_TO_ZEITGLEICHUNG PATH_TO_TITLE_FILE

. "$(dirname "$0")/e2e_lib.sh"
e2e_arguments 2 "" "$@"
e2e_require Xvfb weston xdotool import convert od
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    skip "Qt's Wayland platform (qt6-wayland) is not installed"

width=1024
height=768
e2e_start_xvfb "${width}x${height}"
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime"
export XDG_RUNTIME_DIR
weston --backend=x11-backend.so --width="$width" --height="$height" --no-config \
    --socket=zeitgleichung-test --idle-time=0 >"$work/weston.log" 2>&1 &
e2e_started $!

# weston's output is the only X window: the whole X screen shows what it composes.
shot() { e2e_shot "$1" && shot="$work/$1.png"; }
# The colour of one pixel of the latest picture, as "R G B".
pixel() {
    convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1 \2 \3/p'
}
# The bounding box "WIDTHxHEIGHT+LEFT+TOP" of the pixels near a colour in the latest picture,
# within an optional crop; "0x0..." when there are none.
colour_box() {
    convert "$shot" ${2:+-crop "$2" +repage} -fuzz 12% -fill white +opaque "$1" \
        -format '%@' info:- 2>/dev/null
}
present() { case "$1" in 0x0*) return 1 ;; esac; }

# The shell is ready when its panel stands at the top: the top rows differ from the rest.
panel_drawn() { shot shell && [ "$(pixel 500 5)" != "$(pixel 500 $((height / 2)))" ]; }
retry 150 panel_drawn || fail "weston's desktop shell did not come up"

start_program() {
    e2e_start_program env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=zeitgleichung-test
    # The keyboard of weston's X window follows the pointer.
    xdotool mousemove $((width - 20)) $((height - 40))
}
alive() { kill -0 "$app" 2>/dev/null || fail "the program ended early"; }

# The dialog is open and active: the offered answer is selected (Qt's highlight colour).
highlight="srgb(48,140,198)"
asking() { alive && shot dialog && present "$(colour_box "$highlight")"; }
# The plot is drawn: its red key legend stands on the last rows of the screen.
legend="srgb(252,40,40)"
legend_seen() { shot plot && present "$(colour_box "$legend" "${width}x30+0+$((height - 30))")"; }

start_program
retry 150 asking || fail "the first question did not appear"
answers=0
while ! legend_seen; do
    answers=$((answers + 1))
    [ "$answers" -le 100 ] || fail "the questions did not end, or the key legend is not on the screen"
    if asking; then
        xdotool key --clearmodifiers Return
    fi
    sleep 0.2
done

# The run is over when the picture below the panel stays the same for half a second.
below_panel() { convert "$shot" -crop "${width}x$((height - 40))+0+40" rgb:- | od -An -tx1 | cksum; }
still() {
    shot run && before="$(below_panel)" && sleep 0.5 && shot run && [ "$(below_panel)" = "$before" ]
}
retry 200 still || fail "the run did not come to an end"
e2e_shot weston-finished-run

xdotool key --clearmodifiers s
bmp="$work/run/zeitgleichung01.bmp"
saved() { [ -s "$bmp" ] && [ "$(wc -c <"$bmp")" -ge 54 ] && size="$(bmp_size "$bmp")" &&
    [ "$(wc -c <"$bmp")" -eq $((54 + ${size%x*} * 3 * ${size#*x})) ]; }
retry 100 saved || fail "no complete zeitgleichung01.bmp appeared"
bmp_width="${size%x*}"
bmp_height="${size#*x}"
# The window lies below the panel: the picture is as wide as the screen and as high as the
# white area below the panel, whose first row is the screen's row height - bmp_height.
top=$((height - bmp_height))
[ "$bmp_width" -eq "$width" ] && [ "$top" -gt 0 ] ||
    fail "the picture is $size, not the window below the panel of a ${width}x${height} screen"
[ "$(pixel 600 "$top")" = "255 255 255" ] && [ "$(pixel 600 $((top - 1)))" != "255 255 255" ] ||
    fail "the picture of $size does not match the window on the screen (row $top)"

xdotool key --clearmodifiers ctrl+c
e2e_expect_end 50 "Ctrl+C"

# A second start: a click where a title bar would offer to maximise the dialog. The dialog's
# right and top edges are the first pixels that are not white beside and above its edit field.
start_program
retry 150 asking || fail "the first question did not appear on the second start"
box="$(colour_box "$highlight")"
edit_x="$(echo "$box" | sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+.*/\1/')"
edit_y="$(echo "$box" | sed 's/^[0-9]*x[0-9]*+[0-9]*+\([0-9]*\)$/\1/')"
row=$((edit_y - 20))
right="$(convert "$shot" -crop "${width}x1+0+$row" -depth 8 txt:- | awk -F'[,:( ]+' -v x0="$edit_x" '
    $1 > x0 + 160 && $0 !~ /\(255,255,255/ { print $1; exit }')"
[ -n "$right" ] || fail "the right edge of the dialog was not found"
column=$((right - 4))
top="$(convert "$shot" -crop "1x${row}+${column}+0" -depth 8 txt:- | awk -F'[,:( ]+' '
    $0 !~ /\(255,255,255/ { last = $2 } END { print last }')"
[ -n "$top" ] || fail "the top edge of the dialog was not found"
e2e_shot weston-dialog
xdotool mousemove $((right - 40)) $((top - 14)) click 1
sleep 1
alive
# The click may have given the keyboard to the main window; a click into the edit field gives
# it back to the dialog.
xdotool mousemove $((edit_x + 4)) $((edit_y + 4)) click 1
retry 50 asking || fail "the dialog is gone after the click"
xdotool key --clearmodifiers Escape
e2e_expect_end 50 "Esc in the dialog"
grep -q 'Protocol error' "$work/app.log" && fail "the program lost its Wayland connection"

echo "PASS: questions answered ($answers), picture ${size} below the panel, legend on screen," \
    "Ctrl+C ended with 0; the dialog survived a click at ($((right - 40)),$((top - 14))) and Esc ended with 0"
exit 0

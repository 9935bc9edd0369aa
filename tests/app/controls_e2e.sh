#!/bin/sh
# The controls for pointer and touch clicked with the real pointer (xdotool), under openbox on
# X11 or under weston on Wayland, with the controls found where a screen reader finds them
# (AT-SPI): a move brings them up; "Pause" pauses and "Bild speichern" saves while the pause goes
# on; "Beamer-Farben" switches the colours; a click on the slider "Exzentrizität" changes the
# value and the run is drawn with it; the picture saved at the end, with the controls on the
# screen, equals --bild with that value and --beamer byte for byte; at rest the controls fade and
# the screen shows the chart alone; "Beenden" ends the program with status 0.
# Skipped (status 77) without Xvfb, the desktop, xdotool, import, dbus-daemon, the accessibility
# bus or python3-pyatspi; in CI (CI set) that fails.
# Usage: controls_e2e.sh PATH_TO_ZEITGLEICHUNG PATH_TO_TITLE_FILE openbox|weston

desktop="$3"
. "$(dirname "$0")/e2e_lib.sh"
e2e_arguments 3 " openbox|weston" "$@"
e2e_require Xvfb xdotool import convert cmp dbus-daemon "$desktop"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "the accessibility bus (at-spi2-core) is not installed"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
atspi="$(dirname "$0")/controls_atspi.py"

width=1024
height=768
e2e_start_xvfb "${width}x${height}"

# A private session bus with the accessibility bus on it, as a desktop with a screen reader has.
mkdir "$work/home"
HOME="$work/home" dbus-daemon --session --nofork --print-address=3 3>"$work/bus" \
    >"$work/dbus.log" 2>&1 &
e2e_started $!
has_bus() { [ -s "$work/bus" ]; }
retry 100 has_bus || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
e2e_started $!

case "$desktop" in
openbox)
    HOME="$work/home" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    e2e_started $!
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    retry 100 wm_running || fail "openbox did not start"
    set -- env QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    ;;
weston)
    ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
        skip "Qt's Wayland platform (qt6-wayland) is not installed"
    mkdir -m 700 "$work/runtime"
    XDG_RUNTIME_DIR="$work/runtime"
    export XDG_RUNTIME_DIR
    weston --backend=x11-backend.so --width="$width" --height="$height" --no-config \
        --socket=zeitgleichung-test --idle-time=0 >"$work/weston.log" 2>&1 &
    e2e_started $!
    up() { [ -S "$XDG_RUNTIME_DIR/zeitgleichung-test" ]; }
    retry 150 up || fail "weston did not start"
    sleep 1
    set -- env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=zeitgleichung-test \
        QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    ;;
*) fail "unknown desktop $desktop" ;;
esac

e2e_start_program "$@"
alive() { kill -0 "$app" 2>/dev/null || fail "the program ended early"; }
# The keyboard of weston's X window follows the pointer; on openbox the corner is harmless.
xdotool mousemove $((width - 20)) $((height - 40))

# The controls as AT-SPI lists them, in $work/controls.
controls() { /usr/bin/python3 "$atspi" >"$work/controls" 2>>"$work/atspi.log"; }
field() { awk -F'\t' -v n="$1" -v f="$2" '$1 == n { print $f; exit }' "$work/controls"; }
enabled() { controls && [ "$(field "$1" 8)" = 1 ]; }
checked() { controls && [ "$(field "$1" 7)" = 1 ]; }
unchecked() { controls && [ "$(field "$1" 7)" = 0 ]; }

# The questions: Enter keeps each offered answer, until the controls are enabled (a run shows).
answers=0
until enabled Pause; do
    alive
    answers=$((answers + 1))
    [ "$answers" -le 150 ] || fail "the run did not begin (or AT-SPI does not list the controls)"
    xdotool key --clearmodifiers Return
    sleep 0.2
done

# Where the window lies on the screen: openbox shows it frameless at the top left; weston below
# its panel, which a screenshot by "s" (the window's size) tells.
left=0
top=0
if [ "$desktop" = weston ]; then
    # Weston hands the keyboard back to the window a moment after the last question: the key
    # again until a picture comes.
    first="$work/run/zeitgleichung01.bmp"
    saved_first() { [ -s "$first" ] && [ "$(bmp_size "$first")" != "" ]; }
    tries=0
    until saved_first; do
        tries=$((tries + 1))
        [ "$tries" -le 5 ] || fail "the key s saved no picture"
        xdotool key --clearmodifiers s
        retry 20 saved_first
    done
    sleep 0.5
    size="$(bmp_size "$first")"
    top=$((height - ${size#*x}))
    rm -f "$work"/run/zeitgleichung*.bmp
fi

# Clicks the middle of a control, or the point at the given fraction of its width.
click() {
    x="$(field "$1" 2)"
    y="$(field "$1" 3)"
    w="$(field "$1" 4)"
    h="$(field "$1" 5)"
    [ -n "$x" ] || fail "AT-SPI lists no control \"$1\""
    fraction="${2:-50}"
    xdotool mousemove $((left + x + w * fraction / 100)) $((top + y + h / 2)) click 1
}
# A real move over the chart brings the controls up.
wake() {
    xdotool mousemove $((left + 300)) $((top + 400))
    sleep 0.1
    xdotool mousemove $((left + 310)) $((top + 410))
    sleep 0.5
}

controls
wake
click Pause
retry 30 checked Pause || fail "a click on Pause did not pause the run"
e2e_shot "controls-$desktop-paused"
click "Bild speichern"
shot01="$work/run/zeitgleichung01.bmp"
saved() { [ -s "$1" ]; }
retry 50 saved "$shot01" || fail "a click on Bild speichern saved no picture"
checked Pause || fail "saving ended the pause"
click Pause
retry 30 unchecked Pause || fail "a second click on Pause did not end the pause"

click Beamer-Farben
retry 30 checked Beamer-Farben || fail "a click on Beamer-Farben did not switch the colours"
projector_red() {
    e2e_shot "controls-$desktop-beamer" &&
        [ "$(convert "$work/controls-$desktop-beamer.png" -fill black +opaque 'srgb(192,16,32)' \
            -fill white -opaque 'srgb(192,16,32)' -format '%[fx:int(mean*w*h)]' info:)" -gt 300 ]
}
retry 30 projector_red || fail "the screen shows no red of the projector's colours"

before="$(field Exzentrizität 6)"
click Exzentrizität 75
changed() { controls && [ "$(field Exzentrizität 6)" != "$before" ]; }
retry 30 changed || fail "a click on the slider Exzentrizität did not change the value ($before)"
value="$(field Exzentrizität 6)"
e2e_shot "controls-$desktop-what-if"

# The end of the run: the picture saved with the controls on the screen equals --bild.
xdotool mousemove $((width - 20)) $((height - 40))
still() {
    alive
    e2e_shot still-a && sleep 0.6 && e2e_shot still-b &&
        [ "$(compare -metric AE "$work/still-a.png" "$work/still-b.png" null: 2>&1)" = 0 ]
}
retry 300 still || fail "the run did not come to an end"
wake
click "Bild speichern"
shot02="$work/run/zeitgleichung02.bmp"
retry 50 saved "$shot02" || fail "the second click on Bild speichern saved no picture"
sleep 0.3
e2e_shot "controls-$desktop-shown"
size="$(bmp_size "$shot02")"
(cd "$work" && "$program" --bild bild.bmp --groesse "$size" --beamer \
    --exzentrizitaet "$value") >"$work/bild.log" 2>&1 || fail "--bild failed"
cmp -s "$shot02" "$work/bild.bmp" ||
    fail "the saved picture ($size) differs from --bild --beamer --exzentrizitaet $value"

# At rest the controls fade: the screen shows the chart alone, as the picture has it. The pointer
# rests at the top edge (weston's panel), out of the way of weston's screenshot, which shows it.
xdotool mousemove $((width / 2)) 5
sleep 4.5
e2e_shot "controls-$desktop-faded"
convert "$work/bild.bmp" "$work/bild.png"
convert "$work/controls-$desktop-faded.png" -crop "${size}+${left}+${top}" +repage \
    "$work/faded-window.png"
[ "$(compare -metric AE "$work/faded-window.png" "$work/bild.png" null: 2>&1)" = 0 ] ||
    fail "after the rest the screen still differs from the chart alone"

wake
click Beenden
e2e_expect_end 50 "a click on Beenden"
echo "PASS ($desktop): the controls found over AT-SPI and clicked: paused and saved while paused," \
    "projector colours, Exzentrizität $before -> $value, the saved picture equals --bild," \
    "faded at rest, Beenden ended with 0"
exit 0

#!/bin/sh
# The real program under a real window manager on Xvfb (openbox, fluxbox or xfwm4), where
# frames, focus and minimising come into play: each question dialog stands centred with its
# frame, a minimised dialog comes back, a held Esc opens the questions without ending the program
# and a held "s" writes one picture, a long value keeps the dialog within the screen, a failed
# screenshot shows a message that belongs to the main window, which has the keyboard again once
# the message is closed, and Esc in the dialog ends the program with status 0.
# Skipped (status 77) without Xvfb, the window manager, xdotool, xprop, xwininfo or import (and
# dbus-daemon for xfwm4); in CI (CI set) that fails.
# Usage: wm_e2e.sh PATH_TO_ZEITGLEICHUNG PATH_TO_TITLE_FILE openbox|fluxbox|xfwm4

wm="$3"
. "$(dirname "$0")/e2e_lib.sh"
e2e_arguments 3 " openbox|fluxbox|xfwm4" "$@"
e2e_require Xvfb "$wm" xdotool xprop xwininfo import

width=1024
height=768
e2e_start_xvfb "${width}x${height}"
# Each window manager with a home of its own, so that none reads or writes the user's settings.
mkdir "$work/home"
case "$wm" in
openbox) set -- openbox --sm-disable ;;
fluxbox) set -- fluxbox ;;
xfwm4)
    # xfwm4 reads its settings through xfconfd, which it reaches over a D-Bus session bus; without
    # one it does not start. A private bus, started here so that the clean-up ends it (and with
    # it xfconfd); no accessibility bus, which would outlive it.
    e2e_require dbus-daemon
    HOME="$work/home" dbus-daemon --session --nofork --print-address=3 3>"$work/bus" \
        >"$work/dbus.log" 2>&1 &
    e2e_started $!
    has_bus() { [ -s "$work/bus" ]; }
    retry 100 has_bus || fail "the D-Bus session bus for xfwm4 did not start"
    set -- env DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")" NO_AT_BRIDGE=1 \
        xfwm4 --compositor=off --sm-client-disable
    ;;
*) fail "unknown window manager $wm" ;;
esac
HOME="$work/home" "$@" >"$work/$wm.log" 2>&1 &
e2e_started $!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
retry 100 wm_running || fail "$wm did not start"

e2e_start_program
main=""
find_main() {
    main="$(xdotool search --onlyvisible --name '^zeitgleichung' 2>/dev/null | head -n1)"
    [ -n "$main" ]
}
retry 100 find_main || fail "no window named zeitgleichung appeared"
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# The visible dialog "Eingabe" with the keyboard focus, in `dialog`.
dialog=""
dialog_focused() {
    dialog="$(xdotool search --onlyvisible --name '^Eingabe$' 2>/dev/null | head -n1)"
    [ -n "$dialog" ] && focused "$dialog"
}
# Its client width, to tell one question from the next (their prompts differ in width).
client_width() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Width: *\([0-9]*\).*/\1/p'; }
# The dialog has the focus and a width other than the given one: the next question.
next_question() { dialog_focused && [ "$(client_width "$dialog")" != "$1" ]; }

# The outer rectangle of a window, frame included: "LEFT TOP WIDTH HEIGHT".
outer() {
    extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')"
    [ -n "$extents" ] || extents="0 0 0 0"
    xwininfo -id "$1" 2>/dev/null | awk -v e="$extents" '
        BEGIN { split(e, f, " ") }
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x - f[1], y - f[3], w + f[1] + f[2], h + f[3] + f[4] }'
}
# The client area of a window on the screen, without its frame: "LEFT TOP WIDTH HEIGHT".
client_area() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}
# The outer rectangle of a window stands in the middle of the area "LEFT TOP WIDTH HEIGHT", to
# the pixel.
centred() {
    outer "$1" | awk -v area="$2" '{
        split(area, a, " ")
        dx = $1 - (a[1] + int((a[3] - $3) / 2)); dy = $2 - (a[2] + int((a[4] - $4) / 2))
        exit !(dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) }'
}
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# First question: centred with its frame, and back after a minimise request.
retry 100 dialog_focused || fail "the first question did not get the keyboard"
first_width="$(client_width "$dialog")"
screen="0 0 $width $height"
retry 30 centred "$dialog" "$screen" ||
    fail "the first question is not centred on the screen ($screen) with its frame: $(outer "$dialog")"
first_outer="$(outer "$dialog")"
e2e_shot "$wm-first-question"
xdotool windowminimize "$dialog"
back() { mapped "$main" && dialog_focused && mapped "$dialog"; }
retry 50 back || fail "after a minimise request the dialog and the main window did not come back"
xdotool type --delay 20 j
xdotool key --clearmodifiers Return

# Second question ("ex ="): centred with its frame in the main window's client area, which is
# smaller than the screen under a window manager with a panel (fluxbox's toolbar); it gets a
# value of 152 characters.
retry 100 next_question "$first_width" || fail "the second question did not come"
second_width="$(client_width "$dialog")"
main_area="$(client_area "$main")"
retry 30 centred "$dialog" "$main_area" ||
    fail "the second question is not centred in the main window ($main_area) with its frame: $(outer "$dialog")"
second_outer="$(outer "$dialog")"
e2e_shot "$wm-second-question"
long="0.0167$(printf '%0146d' 0)"
xdotool type --delay 2 "$long"
xdotool key --clearmodifiers Return

# The two remaining questions keep their offered answers, until the run begins.
caption() { xdotool getwindowname "$main" 2>/dev/null; }
asking() { [ "$(caption)" = "zeitgleichung:   Eingabe der Parameter" ]; }
retry 100 next_question "$second_width" || fail "the third question did not come"
answers=0
while asking; do
    answers=$((answers + 1))
    [ "$answers" -le 100 ] || fail "the questions did not end"
    if dialog_focused; then
        xdotool key --clearmodifiers Return
    fi
    sleep 0.1
done
retry 50 focused "$main" || fail "the main window did not get the keyboard after the questions"

# Keys held down, which the X server repeats: Esc opens the questions once and its repetitions
# do not end the program in the dialog; after answering, "s" held writes one picture.
xdotool keydown Escape
sleep 1.2
xdotool keyup Escape
retry 100 dialog_focused || fail "a held Esc did not start a new entry"
sleep 0.3
kill -0 "$app" 2>/dev/null || fail "holding Esc ended the program"
answers=0
while asking || dialog_focused; do
    answers=$((answers + 1))
    [ "$answers" -le 100 ] || fail "the questions after the held Esc did not end"
    if dialog_focused; then
        xdotool key --clearmodifiers Return
    fi
    sleep 0.1
done
retry 50 focused "$main" || fail "the main window did not get the keyboard after the held Esc"
xdotool keydown s
sleep 1.2
xdotool keyup s
one_picture() { [ -s "$work/run/zeitgleichung01.bmp" ]; }
retry 50 one_picture || fail "a held s wrote no picture"
sleep 0.3
pictures="$(ls "$work/run" | grep -c '^zeitgleichung[0-9]*\.bmp$')"
[ "$pictures" -eq 1 ] || fail "a held s wrote $pictures pictures, not one"
grep -q "^Bild gespeichert: $work/run/zeitgleichung01.bmp\$" "$work/app.log" ||
    fail "the saved picture's path is not on standard output"

# A screenshot that cannot be written (the folder is gone): a message over the main window.
rm -rf "$work/run"
xdotool key --clearmodifiers s
box=""
box_focused() {
    box="$(xdotool search --onlyvisible --name '^Fehler$' 2>/dev/null | head -n1)"
    [ -n "$box" ] && focused "$box"
}
retry 100 box_focused || fail "no message appeared for the failed screenshot"
owner="$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# *//p')"
[ "$(printf '%d' "$owner")" = "$main" ] || fail "the message belongs to window '$owner', not to the main window"
e2e_shot "$wm-message"
xdotool key --clearmodifiers Return
retry 50 focused "$main" || fail "after the message the main window did not get the keyboard back"

# Esc starts a new entry; its second question offers the long value, within the screen.
xdotool key --clearmodifiers Escape
retry 100 dialog_focused || fail "Esc after the message did not start a new entry"
xdotool key --clearmodifiers Return
retry 100 next_question "$(client_width "$dialog")" || fail "the second question did not come again"
fits() {
    outer "$dialog" | awk -v W="$width" '{ exit !($1 >= 0 && $1 + $3 <= W) }'
}
retry 30 fits || fail "the dialog with the long value leaves the screen: $(outer "$dialog")"
long_outer="$(outer "$dialog")"
e2e_shot "$wm-long-value"

xdotool key --clearmodifiers Escape
e2e_expect_end 50 "Esc in the dialog"
echo "PASS ($wm): first question at $first_outer (left top width height), minimised and back;" \
    "second at $second_outer in the main window's $main_area;" \
    "held Esc and s one press each; message owned by the main window, keyboard back;" \
    "long value at $long_outer; Esc ended with 0"
exit 0

#!/bin/sh
# The real program under a window manager (openbox) on Xvfb, its window resized in the middle of
# a run, as when it is un-maximised, and then given the whole screen again: each change draws the
# run so far at the new size, so the finished run on the screen, and its screenshot, equal the
# picture of --bild at the final size. The window has the program's icon.
# Skipped (status 77) without Xvfb, openbox, xdotool, xprop, xwininfo or ImageMagick; in CI (CI
# set) that fails.
# Usage: resize_e2e.sh PATH_TO_ZEITGLEICHUNG PATH_TO_TITLE_FILE

. "$(dirname "$0")/e2e_lib.sh"
e2e_arguments 2 "" "$@"
e2e_require Xvfb openbox xdotool xprop xwininfo import convert compare identify cmp od

width=1024
height=768
e2e_start_xvfb "${width}x${height}"
# Super+Down and Super+Up un-maximise and maximise, as on a GNOME-like desktop.
mkdir -p "$work/home/.config/openbox"
cat >"$work/home/.config/openbox/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="W-Down"><action name="Unmaximize"/></keybind>
    <keybind key="W-Up"><action name="Maximize"/></keybind>
  </keyboard>
</openbox_config>
XML
HOME="$work/home" openbox --sm-disable >"$work/openbox.log" 2>&1 &
e2e_started $!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
retry 100 wm_running || fail "openbox did not start"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

e2e_start_program
main=""
find_main() {
    main="$(xdotool search --onlyvisible --name '^zeitgleichung' 2>/dev/null | head -n1)"
    [ -n "$main" ]
}
retry 100 find_main || fail "no window named zeitgleichung appeared"
# The window manager shows the program's icon (task switchers, the panel).
has_icon() { xprop -id "$main" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; }
retry 50 has_icon || fail "the main window has no icon (_NET_WM_ICON)"
e2e_answer_questions

# The client area's size as WIDTHxHEIGHT.
client_size() {
    xwininfo -id "$main" 2>/dev/null | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print w "x" h }'
}
sized() { [ "$(client_size)" = "$1" ]; }

maximised() { xprop -id "$main" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_HORZ; }

# Some steps into the first curve: un-maximised and made smaller by the window manager, and a
# second later maximised again.
sleep 1
xdotool key --clearmodifiers super+Down
retry 50 sh -c "! xprop -id $main _NET_WM_STATE | grep -q MAXIMIZED_HORZ" ||
    fail "Super+Down did not un-maximise the window"
xdotool windowsize "$main" 720 540
retry 50 sized 720x540 || fail "the window did not become 720x540 but $(client_size)"
e2e_shot resize-smaller
sleep 1
xdotool key --clearmodifiers super+Up
retry 50 maximised || fail "Super+Up did not maximise the window"
retry 50 sized "${width}x${height}" || fail "the window did not get the screen back: $(client_size)"

final="$(client_size)"
(cd "$work" && "$program" --bild reference.bmp --groesse "$final") \
    >"$work/picture.log" 2>&1 || fail "--bild failed"
e2e_wait_for_picture 300 "$work/reference.bmp" ||
    fail "the finished run on the screen is not the picture of --bild at $final"
e2e_shot resize-finished

xdotool key --clearmodifiers s
saved() { [ -s "$work/run/zeitgleichung01.bmp" ]; }
retry 50 saved || fail "no screenshot was saved"
cmp -s "$work/run/zeitgleichung01.bmp" "$work/reference.bmp" ||
    fail "the screenshot differs from the picture of --bild at $final"

xdotool key --clearmodifiers ctrl+c
e2e_expect_end 50 "Ctrl+C"
echo "PASS: resized to 720x540 and maximised again ($final) mid-run; the finished run equals --bild"
exit 0

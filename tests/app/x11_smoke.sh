#!/bin/sh
# The real program on a real X server, as a user meets it: it starts in a folder with its title
# file, covers the screen, asks its questions (each answered with Enter), runs the four curves at
# the window timer's real pace until the screen shows the picture that --bild draws, saves a
# screenshot for "s", and ends with status 0 for Ctrl+C.
# It runs under a German locale, as on a German desktop.
# Skipped (status 77) without Xvfb or xdotool; in CI (CI set) that fails.
# Usage: x11_smoke.sh PATH_TO_ZEITGLEICHUNG PATH_TO_TITLE_FILE

. "$(dirname "$0")/e2e_lib.sh"
e2e_arguments 2 "" "$@"
e2e_require Xvfb xdotool xwininfo od cmp localedef convert import

width=1280
height=800
mkdir "$work/run" "$work/fb"
cp "$title" "$work/run/zeitgleichung.txt"

# A German desktop: the locale is made for the test (LOCPATH), the machine's stay untouched.
mkdir "$work/locales"
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >"$work/localedef.log" 2>&1
[ "$(LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" = "," ] ||
    fail "the German locale could not be made (Debian package locales)"

# The picture of a finished run that --bild draws without a window (in the C locale), as raw
# pixels: the screen must come to show exactly this.
(cd "$work" && env -u DISPLAY LC_ALL=C.UTF-8 "$program" --bild bild.bmp --groesse "${width}x${height}") \
    >"$work/bild.log" 2>&1 || fail "--bild failed"
convert "$work/bild.bmp" -depth 8 "rgb:$work/bild.rgb" || fail "the picture of --bild does not read"

# Seconds since the epoch with hundredths, for the pace of the run.
now() { date +%s.%N | cut -c1-13; }

# The server picks a free display itself and reports its number; its frame buffer lies in a
# file (-fbdir), which shows when the server is up.
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -fbdir "$work/fb" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
e2e_started $!
has_display() { [ -s "$work/display" ] && [ -s "$work/fb/Xvfb_screen0" ]; }
retry 100 has_display || skip "Xvfb did not start"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb

(cd "$work/run" && exec env LOCPATH="$work/locales" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
    "$program") >"$work/app.log" 2>&1 &
app=$!
e2e_started "$app"

window=""
find_window() {
    window="$(xdotool search --onlyvisible --name '^zeitgleichung' 2>/dev/null | head -n1)"
    [ -n "$window" ]
}
retry 100 find_window || fail "no window named zeitgleichung appeared"

info="$(xwininfo -id "$window")"
value() { echo "$info" | sed -n "s/^ *$1: *\(-\{0,1\}[0-9]*\).*/\1/p"; }
[ "$(value 'Absolute upper-left X')" = 0 ] && [ "$(value 'Absolute upper-left Y')" = 0 ] &&
    [ "$(value 'Width')" = "$width" ] && [ "$(value 'Height')" = "$height" ] ||
    fail "the window does not cover the screen ${width}x${height}"

caption() { xdotool getwindowname "$window" 2>/dev/null; }
asking() { [ "$(caption)" = "zeitgleichung:   Eingabe der Parameter" ]; }
retry 100 asking || fail "the caption did not announce the questions: '$(caption)'"

# Each showing of the dialog "Eingabe" is answered with Enter, keeping the offered "n", until
# the caption shows the program name alone: the questions are over and the run has begun.
dialog_focused() {
    dialog="$(xdotool search --onlyvisible --name '^Eingabe$' 2>/dev/null | head -n1)"
    [ -n "$dialog" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]
}
answers=0
tries=0
while asking; do
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || fail "the questions did not end after $answers answers"
    if dialog_focused; then
        xdotool key --clearmodifiers Return
        answers=$((answers + 1))
    fi
    sleep 0.1
done
[ "$answers" -ge 3 ] || fail "the run began after $answers answers, not 3"
[ "$(caption)" = "zeitgleichung" ] || fail "the caption reads '$(caption)' after the questions"
run_began="$(now)"

# The run is over when the screen shows the picture of a finished run, pixel for pixel. The
# screen is read from the server (import), which leaves out the pointer that Xvfb draws into
# its frame buffer.
finished() {
    import -window root -depth 8 "rgb:$work/screen.rgb" 2>/dev/null &&
        cmp -s "$work/screen.rgb" "$work/bild.rgb"
}
retry 600 finished || fail "the screen did not show the finished run within 60 s"
ended="$(now)"
seconds="$(echo "$run_began $ended" | awk '{ printf "%.1f", $2 - $1 }')"
# 487 steps at 64 ticks a second take 7.6 s; the run cannot be faster.
echo "$run_began $ended" | awk '{ exit !($2 - $1 >= 7.0) }' ||
    fail "the run ended after $seconds s, faster than the timer's pace"

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
retry 50 has_focus || fail "the main window did not get the keyboard focus back"
xdotool key --clearmodifiers s
shot="$work/run/zeitgleichung01.bmp"
saved() { [ -s "$shot" ] && [ "$(wc -c <"$shot")" -eq $((54 + width * 3 * height)) ]; }
retry 100 saved || fail "no complete zeitgleichung01.bmp appeared"
# BMP header: "BM", then the width and height as 32-bit numbers at offsets 18 and 22.
[ "$(od -An -c -N2 "$shot" | tr -d ' ')" = "BM" ] || fail "zeitgleichung01.bmp is no BMP"
size="$(od -An -tu4 -j18 -N8 "$shot" | awk '{ print $1 "x" $2 }')"
[ "$size" = "${width}x${height}" ] || fail "the screenshot is $size, not the screen ${width}x${height}"
# The picture of a finished run that --bild draws without a window is that screenshot, byte for
# byte (the picture in the C locale, the screenshot under the German one).
cmp -s "$shot" "$work/bild.bmp" || fail "--bild does not draw what the window showed at the end"

xdotool key --clearmodifiers ctrl+c
ended() { ! kill -0 "$app" 2>/dev/null; }
retry 50 ended || fail "Ctrl+C did not end the program within 5 s"
wait "$app"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS: $answers questions answered, run of $seconds s, ${size} screenshot equal to --bild, Ctrl+C ended with status 0"
exit 0

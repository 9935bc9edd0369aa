#!/bin/sh
# The real program in hostile surroundings on an X server (Xvfb):
# - a session bus that accepts connections and never answers, and a standard output that is a
#   pipe nobody reads any more: the first question comes within seconds, and "s" twice writes
#   two pictures while the program goes on;
# - a standard output closed at the start: the picture holds no announcement line, and the
#   program's descriptor 1 is /dev/null;
# - a file size limit (ulimit -f): a screenshot too large gives a message, leaves no file, and the
#   program goes on.
# Skipped (status 77) without Xvfb, xdotool or python3; in CI (CI set) that fails.
# Usage: process_e2e.sh PATH_TO_ZEITGLEICHUNG PATH_TO_TITLE_FILE

. "$(dirname "$0")/e2e_lib.sh"
e2e_arguments 2 "" "$@"
e2e_require Xvfb xdotool python3 od

width=1024
height=768
bmp_bytes=$((54 + width * height * 3))
# -noreset: the programs start one after another, and a server that resets when the last
# client has gone refuses the next one for a moment.
e2e_start_xvfb "${width}x${height}" -noreset
export QT_QPA_PLATFORM=xcb
mkdir -p "$work/run"
cp "$title" "$work/run/zeitgleichung.txt"

# A bus that accepts every connection (the kernel's backlog) and never says a word.
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(64)
open(sys.argv[2], "w").close()
time.sleep(3600)' "$work/bus" "$work/bus.ready" >"$work/bus.log" 2>&1 &
e2e_started $!
bus_ready() { [ -e "$work/bus.ready" ]; }
retry 50 bus_ready || fail "the silent bus did not start"

main=""
find_main() {
    main="$(xdotool search --onlyvisible --name '^zeitgleichung' 2>/dev/null | head -n1)"
    [ -n "$main" ]
}
asking() { [ "$(xdotool getwindowname "$main" 2>/dev/null)" = "zeitgleichung:   Eingabe der Parameter" ]; }
alive() { kill -0 "$app" 2>/dev/null || fail "$1: the program ended"; }

# Waits until the picture NAME in the run folder is complete.
picture_complete() { [ "$({ wc -c <"$work/run/$1"; } 2>/dev/null)" = "$bmp_bytes" ]; }

# Ends the program with Ctrl+C and clears the run folder for the next one.
end_program() {
    xdotool key --clearmodifiers ctrl+c
    e2e_expect_end 100 "Ctrl+C ($1)"
    rm -f "$work/run"/*.bmp
}

# 1. The silent bus and a standard output that is a pipe nobody reads.
rm -f "$work/out"
mkfifo "$work/out"
exec 4<>"$work/out"
start=$(date +%s)
(cd "$work/run" && DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" \
    exec "$program" >"$work/out" 4<&- 2>"$work/app.log") &
app=$!
e2e_started "$app"
retry 100 find_main || fail "silent bus: no main window within 10 s"
retry 100 asking || fail "silent bus: the first question did not come within 10 s"
seconds=$(($(date +%s) - start))
[ "$seconds" -le 8 ] || fail "silent bus: the first question came after $seconds s"
exec 4<&- # the pipe's last reader gone: writing to it fails with EPIPE (SIGPIPE by default)
grep -q "Sitzungsbus" "$work/app.log" || fail "silent bus: nothing said about the bus"
e2e_answer_questions
for n in 01 02; do
    xdotool key --clearmodifiers s
    retry 100 picture_complete "zeitgleichung$n.bmp" || fail "closed pipe: picture $n not written"
    sleep 0.5
    alive "closed pipe, picture $n"
done
end_program "closed pipe"

# 2. The standard output closed at the start.
(cd "$work/run" && exec env -u DBUS_SESSION_BUS_ADDRESS "$program" >&- 2>"$work/app.log") &
app=$!
e2e_started "$app"
retry 200 find_main || fail "closed output: no main window"
[ "$(readlink "/proc/$app/fd/1")" = /dev/null ] || fail "closed output: descriptor 1 is $(readlink "/proc/$app/fd/1")"
e2e_answer_questions
xdotool key --clearmodifiers s
retry 100 picture_complete zeitgleichung01.bmp || fail "closed output: picture not written"
sleep 0.5
alive "closed output"
! grep -q "Bild gespeichert" "$work/run/zeitgleichung01.bmp" ||
    fail "closed output: the announcement went into the picture"
end_program "closed output"

# 3. A file size limit smaller than the screenshot.
(cd "$work/run" && ulimit -f 100 && exec env -u DBUS_SESSION_BUS_ADDRESS "$program" \
    2>"$work/app.log") >/dev/null &
app=$!
e2e_started "$app"
retry 200 find_main || fail "size limit: no main window"
e2e_answer_questions
xdotool key --clearmodifiers s
box_shown() { xdotool search --onlyvisible --name '^Fehler$' >/dev/null 2>&1; }
retry 100 box_shown || fail "size limit: no message for the screenshot too large"
alive "size limit"
[ -z "$(ls -A "$work/run" | grep -v '^zeitgleichung.txt$')" ] ||
    fail "size limit: left in the folder: $(ls -A "$work/run")"
xdotool key --clearmodifiers Return
sleep 0.5
alive "size limit, message closed"
end_program "size limit"

echo "PASS: a silent bus ($seconds s to the first question), a closed pipe, a closed output, a size limit"

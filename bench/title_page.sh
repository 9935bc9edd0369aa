#!/usr/bin/env bash
# The title page under large title files: the time from the program's start to its first question
# (the dialog "Eingabe" mapped on the X server) and the peak memory (/usr/bin/time), on Xvfb, for
# the shipped title file and for the worst files: one line of 1, 5 and 50 MB, 300 different lines
# of 96 kB, a million short lines, and 100 MB of short lines. Budget: every file within 1.5 s of
# the shipped file's time and at most 20 MB above its memory; the script fails otherwise.
#
#   bench/title_page.sh PROGRAM SHIPPED_TITLE_FILE [DISPLAY_NUMBER]
#   TITLE_FILES="line-1MB 100MB-lines" bench/title_page.sh …   only these files
set -euo pipefail
program="$(realpath "$1")"
shipped="$(realpath "$2")"
display=":${3:-180}"

work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.05
done
export DISPLAY="$display" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb

# The files, made once: the same line again and again costs no more than once, so the long
# lines differ.
make_files() {
    python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
def write(name, chunks):
    os.makedirs(os.path.join(work, name), exist_ok=True)
    with open(os.path.join(work, name, "zeitgleichung.txt"), "wb") as f:
        for chunk in chunks:
            f.write(chunk)
head = b"Die Zeitgleichung\nTitel\n"
write("line-1MB", [head, b"x" * 1_000_000, b"\n"])
write("line-5MB", [head, b"y" * 5_000_000, b"\n"])
write("line-50MB", [head] + [b"z" * 1_000_000] * 50 + [b"\n"])
write("300-lines-96kB", [head] + [(b"%03d " % i) * 24_000 + b"\n" for i in range(300)])
write("1M-short-lines", [head] + [b"Zeile %07d\n" % i for i in range(1_000_000)])
write("100MB-lines", [head] + [b"%099d\n" % i for i in range(1_000_000)])
PY
    mkdir -p "$work/shipped"
    cp "$shipped" "$work/shipped/zeitgleichung.txt"
}

# Starts the program in folder $1 and prints "seconds peak_MB" once the first question is shown.
measure() {
    local folder="$1" start found=""
    start=$(date +%s%N)
    (cd "$folder" && exec /usr/bin/time -f "%M" -o "$work/rss" "$program" >/dev/null 2>&1) &
    local timer=$!
    local deadline=$((start + 120000000000))
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
        if xdotool search --name '^Eingabe$' >/dev/null 2>&1; then
            found=$(date +%s%N)
            break
        fi
        sleep 0.01
    done
    local child
    child=$(pgrep -P "$timer" || true)
    [ -n "$child" ] && kill "$child"
    wait "$timer" 2>/dev/null || true
    # Without a window manager the next window takes the focus only once the server has let go
    # of this one; a window that never becomes active never asks.
    sleep 0.5
    if [ -z "$found" ]; then
        echo "120.00 0" # no question after 120 s
        return 0
    fi
    awk -v s="$start" -v f="$found" -v k="$(tail -1 "$work/rss")" \
        'BEGIN { printf "%.2f %.1f\n", (f - s) / 1e9, k / 1024 }'
}

# A second try when no question came: on a bare X server a window now and then does not get the
# focus, and the program waits for it.
measure_twice() {
    local result
    result=$(measure "$1")
    case "$result" in 120.00*) result=$(measure "$1") ;; esac
    echo "$result"
}

make_files
read -r base_s base_mb < <(measure_twice "$work/shipped")
printf '%-16s %6.2f s %7.1f MB\n' shipped "$base_s" "$base_mb"
failed=0
for name in ${TITLE_FILES:-line-1MB line-5MB line-50MB 300-lines-96kB 1M-short-lines 100MB-lines}; do
    read -r s mb < <(measure_twice "$work/$name")
    verdict=$(awk -v s="$s" -v mb="$mb" -v bs="$base_s" -v bmb="$base_mb" \
        'BEGIN { print (s <= bs + 1.5 && mb <= bmb + 20) ? "within budget" : "OVER BUDGET" }')
    [ "$verdict" = "within budget" ] || failed=1
    printf '%-16s %6.2f s %7.1f MB  %s\n' "$name" "$s" "$mb" "$verdict"
done
exit "$failed"

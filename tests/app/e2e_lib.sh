# Shared steps of the end-to-end scripts that run the real program on a desktop: a private X
# server, waiting without fixed sleeps, and cleaning up whatever was started. Sourced by
# the end-to-end scripts, which then read their arguments with e2e_arguments.

set -u

work="$(mktemp -d)"
started="" # process ids to end on exit, newest first

# Asks each started process to end, and kills one that is still there after two seconds (fluxbox
# ignores SIGTERM), so that no server outlives the test.
e2e_cleanup() {
    for pid in $started; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            i=0
            while kill -0 "$pid" 2>/dev/null && [ "$i" -lt 20 ]; do
                sleep 0.1
                i=$((i + 1))
            done
            kill -9 "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
    rm -rf "$work"
}
trap e2e_cleanup EXIT
trap 'exit 1' HUP INT PIPE TERM

# Remembers a started process for the clean-up.
e2e_started() { started="$1 $started"; }

# Missing tools skip the test on a developer's machine; in CI (CI set) they fail it, so a
# broken install step cannot pass as a skipped test.
skip() {
    if [ -n "${CI:-}" ]; then
        echo "FAIL (CI): $*"
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}

fail() {
    echo "FAIL: $*"
    for log in "$work"/*.log; do
        if [ -s "$log" ]; then
            echo "--- $(basename "$log"):"
            tail -n 20 "$log"
        fi
    done
    exit 1
}

# `program` (an absolute path) and `title` from the script's first two arguments, of `count` in
# all; otherwise the usage (`more`: what follows the two paths in it) and status 1.
e2e_arguments() {
    count="$1"
    more="$2"
    shift 2
    if [ "$#" -ne "$count" ] || [ ! -x "${1:-}" ] || [ ! -r "${2:-}" ]; then
        echo "FAIL: usage: $0 PATH_TO_ZEITGLEICHUNG PATH_TO_TITLE_FILE$more"
        exit 1
    fi
    program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    title="$2"
}

e2e_require() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

# Up to the given number of tenths of a second until the command succeeds.
retry() {
    tenths="$1"
    shift
    i=0
    while [ "$i" -lt "$tenths" ]; do
        if "$@"; then
            return 0
        fi
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# A private X server of the given size (WIDTHxHEIGHT), further words going to Xvfb (-dpi 192);
# the server picks a free display itself.
e2e_start_xvfb() {
    size="$1"
    shift
    # -noreset: by default the server resets when its last client leaves (the probe below, the
    # accessibility bus launcher), and a client connecting during that reset is refused.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    e2e_started $!
    has_display() { [ -s "$work/display" ]; }
    retry 100 has_display || skip "Xvfb did not start"
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    # The number comes as the server starts to listen; wait until it answers.
    answers() { xprop -root >/dev/null 2>&1; }
    retry 100 answers || skip "Xvfb did not answer on $DISPLAY"
}

# The program started in the folder $work/run with its title file, behind the given command
# words if any (env ...); its process id in `app`.
e2e_start_program() {
    mkdir -p "$work/run"
    cp "$title" "$work/run/zeitgleichung.txt"
    (cd "$work/run" && exec "$@" "$program") >"$work/app.log" 2>&1 &
    app=$!
    e2e_started "$app"
}

# Waits up to the given tenths of a second for the program to end and checks its status.
e2e_expect_end() {
    tenths="$1"
    what="$2"
    ended() { ! kill -0 "$app" 2>/dev/null; }
    retry "$tenths" ended || fail "$what did not end the program"
    wait "$app"
    status=$?
    [ "$status" -eq 0 ] || fail "$what ended the program with status $status, not 0"
}

# Saves a picture of the whole X screen as $work/NAME.png, and keeps a copy in $E2E_SHOTS (a
# folder to look at afterwards) when that is set.
e2e_shot() {
    import -window root "$work/$1.png" 2>/dev/null || return 1
    if [ -n "${E2E_SHOTS:-}" ]; then
        mkdir -p "$E2E_SHOTS" && cp "$work/$1.png" "$E2E_SHOTS/"
    fi
}

# Width and height of a BMP file, as WIDTHxHEIGHT (offsets 18 and 22 of its header).
bmp_size() { od -An -tu4 -j18 -N8 "$1" | awk '{ print $1 "x" $2 }'; }

# Answers every question of the parameter entry with Enter (its offered answer) until the run
# begins; the main window in `main`.
e2e_answer_questions() {
    asking() { [ "$(xdotool getwindowname "$main" 2>/dev/null)" = "zeitgleichung:   Eingabe der Parameter" ]; }
    retry 100 asking || fail "the questions did not come"
    answers=0
    while asking; do
        answers=$((answers + 1))
        [ "$answers" -le 100 ] || fail "the questions did not end"
        xdotool key --clearmodifiers Return
        sleep 0.2
    done
}

# Waits until the X screen shows the picture FILE, pixel for pixel from its top-left corner (the
# finished run): a look every half second, as many as the given tenths of a second allow, each
# look itself taking a while.
e2e_wait_for_picture() {
    tenths="$1"
    picture="$2"
    shows_picture() {
        import -window root "$work/screen.png" 2>/dev/null || return 1
        size="$(identify -format '%wx%h' "$picture")"
        convert "$work/screen.png" -crop "$size+0+0" +repage "$work/screen-part.png" || return 1
        [ "$(compare -metric AE "$work/screen-part.png" "$picture" null: 2>&1)" = 0 ]
    }
    i=0
    while [ "$i" -lt "$tenths" ]; do
        shows_picture && return 0
        sleep 0.5
        i=$((i + 5))
    done
    return 1
}

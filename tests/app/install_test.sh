#!/usr/bin/env bash
# Installs the build into temporary folders and checks what a desktop and a user find there: the
# program, its title file, the desktop entry, the icon, and the launcher that starts the program
# in a writable folder of the user's pictures with a copy of the title file.
# Arguments: the cmake program, the build folder, the source folder.
set -uo pipefail

cmake_cmd=$1
build=$2
source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect_file() { [ -f "$1" ] || fail "missing $1"; }
expect_line() { # file, exact line
    grep -qxF -- "$2" "$1" || fail "$1 lacks the line: $2"
}

# --- into a prefix given when installing -------------------------------------------------------
prefix="$work/inst prefix"
if ! "$cmake_cmd" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
fi

program="$prefix/bin/zeitgleichung"
launcher="$prefix/bin/zeitgleichung-starten"
datadir="$prefix/share/zeitgleichung"
desktop="$prefix/share/applications/zeitgleichung.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/zeitgleichung.svg"

[ -x "$program" ] && [ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] ||
    fail "$program is no executable program"
[ -x "$launcher" ] && sh -n "$launcher" || fail "$launcher is no executable shell script"
expect_file "$datadir/zeitgleichung.txt"
cmp -s "$source/data/zeitgleichung.txt" "$datadir/zeitgleichung.txt" ||
    fail "the installed title file differs from data/zeitgleichung.txt"
expect_file "$icon"
if command -v xmllint >/dev/null; then
    xmllint --noout "$icon" || fail "$icon is no well-formed XML"
fi
grep -q '<svg' "$icon" || fail "$icon is no SVG picture"

expect_file "$desktop"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
else
    echo "desktop-file-validate not found: the desktop entry is checked by its lines only"
fi
expect_line "$desktop" "[Desktop Entry]"
expect_line "$desktop" "Type=Application"
expect_line "$desktop" "Name=Zeitgleichung"
expect_line "$desktop" "Icon=zeitgleichung"
expect_line "$desktop" "Exec=\"$launcher\""
expect_line "$desktop" "Path=$datadir"

# --- into DESTDIR: the files name the prefix, never the staging folder --------------------------
stage="$work/stage"
if DESTDIR="$stage" "$cmake_cmd" --install "$build" --prefix /opt/zg >"$work/stage.log" 2>&1; then
    expect_file "$stage/opt/zg/bin/zeitgleichung"
    expect_file "$stage/opt/zg/share/zeitgleichung/zeitgleichung.txt"
    expect_line "$stage/opt/zg/share/applications/zeitgleichung.desktop" \
        'Exec="/opt/zg/bin/zeitgleichung-starten"'
    expect_line "$stage/opt/zg/share/applications/zeitgleichung.desktop" \
        "Path=/opt/zg/share/zeitgleichung"
    expect_line "$stage/opt/zg/bin/zeitgleichung-starten" "programm='/opt/zg/bin/zeitgleichung'"
    grep -rqF "$stage" "$stage/opt/zg" && fail "an installed file names the DESTDIR folder"
else
    cat "$work/stage.log" >&2
    fail "cmake --install with DESTDIR"
fi

# --- the launcher -------------------------------------------------------------------------------
# A stand-in for the program reports the folder it was started in and its arguments.
cat >"$program" <<'FAKE'
#!/bin/sh
pwd
for a in "$@"; do echo "argument: $a"; done
FAKE
chmod +x "$program"

# Runs the launcher for a fresh home folder; stdout and stderr go to files in $out.
run_launcher() { # home, then settings as NAME=VALUE
    local home=$1
    shift
    mkdir -p "$home"
    env -i PATH="$PATH" HOME="$home" "$@" "$launcher" "eins zwei" drei \
        >"$out/stdout" 2>"$out/stderr"
}

# Where the program starts: case | preparation | expected folder
for case in default xdg chosen blocked; do
    home="$work/home-$case"
    out="$work/out-$case"
    mkdir -p "$out" "$home"
    settings=()
    case $case in
    default) expected="$home/Bilder/Zeitgleichung" ;;
    xdg)
        command -v xdg-user-dir >/dev/null || {
            echo "xdg-user-dir not found: skipping the case xdg"
            continue
        }
        mkdir -p "$home/.config"
        echo 'XDG_PICTURES_DIR="$HOME/Fotos"' >"$home/.config/user-dirs.dirs"
        expected="$home/Fotos/Zeitgleichung"
        ;;
    chosen)
        settings=(ZEITGLEICHUNG_ORDNER="$work/Kurs 7b/Sonne")
        expected="$work/Kurs 7b/Sonne"
        ;;
    blocked) # the pictures folder is a file, so no folder can be made below it
        echo x >"$home/Bilder"
        expected="$datadir"
        ;;
    esac
    if ! run_launcher "$home" "${settings[@]}"; then
        fail "$case: the launcher failed: $(cat "$out/stderr")"
        continue
    fi
    printf '%s\nargument: eins zwei\nargument: drei\n' "$expected" >"$out/expected"
    cmp -s "$out/expected" "$out/stdout" ||
        fail "$case: started as $(tr '\n' '|' <"$out/stdout"), expected in $expected"
    cmp -s "$datadir/zeitgleichung.txt" "$expected/zeitgleichung.txt" ||
        fail "$case: no copy of the title file in $expected"
    if [ $case = blocked ]; then
        grep -q "Bilder/Zeitgleichung" "$out/stderr" || fail "$case: no message on stderr"
    else
        [ -s "$out/stderr" ] && fail "$case: unexpected message: $(cat "$out/stderr")"
    fi
done

# The copy of the title file: an edited copy (newer) stays, an outdated one is replaced, and the
# copy can be edited even when the installed file is read-only.
out="$work/out-copy"
mkdir -p "$out"
home="$work/home-copy"
folder="$home/Bilder/Zeitgleichung"
mkdir -p "$folder"
echo "Unser eigener Titel" >"$folder/zeitgleichung.txt"
run_launcher "$home" || fail "copy: the launcher failed"
[ "$(cat "$folder/zeitgleichung.txt")" = "Unser eigener Titel" ] ||
    fail "an edited title file was overwritten"
touch -d "2000-01-01" "$folder/zeitgleichung.txt"
chmod 444 "$datadir/zeitgleichung.txt"
run_launcher "$home" || fail "copy: the launcher failed"
cmp -s "$datadir/zeitgleichung.txt" "$folder/zeitgleichung.txt" ||
    fail "an outdated title file was not replaced"
[ -n "$(find "$folder/zeitgleichung.txt" -perm -u+w)" ] || fail "the copied title file is read-only"
[ -e "$folder/zeitgleichung.txt.neu" ] && fail "the temporary copy was left behind"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "installation checks passed"

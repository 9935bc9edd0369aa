#!/usr/bin/env bash
# Installs the build into temporary folders and checks what a desktop and a user find there: the
# program, its title file, the desktop entry, the icon, the AppStream data, the manual pages, the
# copyright and changelog, and the launcher that starts the program in a writable folder of the
# user's pictures with a copy of the title file, or says where it could not. Installing leaves the
# build tree as it was.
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
touch "$work/before-install"
sleep 0.01 # a build file written in the same clock tick would not count as newer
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
docdir="$prefix/share/doc/zeitgleichung"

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
    # Hints count too: one main category, so menus list it once.
    report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] ||
        fail "desktop-file-validate: $report"
else
    echo "desktop-file-validate not found: the desktop entry is checked by its lines only"
fi
expect_line "$desktop" "[Desktop Entry]"
expect_line "$desktop" "Type=Application"
expect_line "$desktop" "Name=Zeitgleichung"
expect_line "$desktop" "Icon=zeitgleichung"
# The menu's command is the launcher, found on the path, so the entry serves every prefix.
expect_line "$desktop" "Exec=zeitgleichung-starten"

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
if [ ${#metainfo[@]} -ne 1 ] || [ ! -f "${metainfo[0]}" ]; then
    fail "no AppStream file in share/metainfo"
else
    grep -qF '<launchable type="desktop-id">zeitgleichung.desktop</launchable>' "${metainfo[0]}" ||
        fail "the AppStream file does not name the desktop entry"
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.log" 2>&1 ||
            fail "appstreamcli validate: $(cat "$work/appstream.log")"
    fi
fi

# Manual pages: German and English, and the launcher's page leading to the program's.
for page in man/man1/zeitgleichung.1.gz man/de/man1/zeitgleichung.1.gz \
    man/man1/zeitgleichung-starten.1.gz man/de/man1/zeitgleichung-starten.1.gz; do
    gzip -t "$prefix/share/$page" 2>/dev/null || fail "share/$page is missing or no gzip file"
done
zcat "$prefix/share/man/de/man1/zeitgleichung.1.gz" 2>/dev/null | grep -q '^\.SH RÜCKGABEWERT' ||
    fail "the German manual page has no exit statuses"
zcat "$prefix/share/man/man1/zeitgleichung.1.gz" 2>/dev/null | grep -q '^\.SH EXIT STATUS' ||
    fail "the English manual page has no exit statuses"
[ "$(zcat "$prefix/share/man/man1/zeitgleichung-starten.1.gz" 2>/dev/null)" = \
    ".so man1/zeitgleichung.1" ] || fail "the launcher's page does not lead to the program's"
expect_file "$docdir/copyright"
zcat "$docdir/changelog.gz" 2>/dev/null | head -1 | grep -q '^zeitgleichung (' ||
    fail "$docdir/changelog.gz is no Debian changelog"

# Nothing in the build tree changed, apart from the list of installed files that CMake itself
# keeps there (install_manifest.txt, whose creation also touches the top folder).
changed=$(find "$build" -mindepth 1 -newer "$work/before-install" ! -name 'install_manifest*.txt' \
    ! -path "$build/Testing/*" ! -path "$build/Testing" -print)
[ -z "$changed" ] || fail "cmake --install changed the build tree: $changed"

# --- into DESTDIR: the files name neither the prefix nor the staging folder ---------------------
stage="$work/stage"
if DESTDIR="$stage" "$cmake_cmd" --install "$build" --prefix /opt/zg >"$work/stage.log" 2>&1; then
    expect_file "$stage/opt/zg/bin/zeitgleichung"
    expect_file "$stage/opt/zg/bin/zeitgleichung-starten"
    expect_file "$stage/opt/zg/share/zeitgleichung/zeitgleichung.txt"
    expect_file "$stage/opt/zg/share/applications/zeitgleichung.desktop"
    grep -rqF "$stage" "$stage/opt/zg" && fail "an installed file names the DESTDIR folder"
else
    cat "$work/stage.log" >&2
    fail "cmake --install with DESTDIR"
fi

# --- the launcher -------------------------------------------------------------------------------
# A stand-in for the program reports the folder it was started in, its arguments, and the message
# the launcher handed it.
cat >"$program" <<'FAKE'
#!/bin/sh
pwd
for a in "$@"; do echo "argument: $a"; done
echo "notice: ${ZEITGLEICHUNG_HINWEIS-(none)}" >"$NOTICE_FILE"
FAKE
chmod +x "$program"
mkdir -p "$work/link"
ln -s "$launcher" "$work/link/zeitgleichung-starten"

# Runs a launcher for a fresh home folder; stdout, stderr and the notice go to files in $out.
run_launcher() { # launcher, home, then settings as NAME=VALUE
    local command=$1 home=$2
    shift 2
    mkdir -p "$home"
    env -i PATH="$PATH" HOME="$home" NOTICE_FILE="$out/notice" "$@" "$command" "eins zwei" drei \
        >"$out/stdout" 2>"$out/stderr"
}

# Where the program starts: case | preparation | expected folder | words the notice must hold
for case in default xdg chosen linked blocked no-temp; do
    home="$work/home-$case"
    out="$work/out-$case"
    mkdir -p "$out" "$home"
    settings=()
    command=$launcher
    notice=
    case $case in
    default) # a stale notice in the environment is not passed on
        settings=(ZEITGLEICHUNG_HINWEIS="alt")
        expected="$home/Bilder/Zeitgleichung"
        ;;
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
    linked) # started through a link in another folder, as from a PATH of links
        command="$work/link/zeitgleichung-starten"
        expected="$home/Bilder/Zeitgleichung"
        ;;
    blocked) # the pictures folder is a file: a temporary folder, named in the notice
        echo x >"$home/Bilder"
        mkdir -p "$work/tmp-$case"
        settings=(TMPDIR="$work/tmp-$case")
        expected= # made by the launcher, known after it
        notice="$home/Bilder/Zeitgleichung|vorläufig"
        ;;
    no-temp) # no temporary folder either: the installed data, and screenshots cannot be saved
        echo x >"$home/Bilder"
        settings=(TMPDIR="$work/nirgends/tmp")
        expected=$(readlink -f "$datadir")
        notice="$home/Bilder/Zeitgleichung|nicht speichern"
        ;;
    esac
    if ! run_launcher "$command" "$home" "${settings[@]}"; then
        fail "$case: the launcher failed: $(cat "$out/stderr")"
        continue
    fi
    if [ $case = blocked ]; then
        expected=$(echo "$work/tmp-$case"/zeitgleichung.*)
    fi
    printf '%s\nargument: eins zwei\nargument: drei\n' "$expected" >"$out/expected"
    cmp -s "$out/expected" "$out/stdout" ||
        fail "$case: started as $(tr '\n' '|' <"$out/stdout"), expected in $expected"
    cmp -s "$datadir/zeitgleichung.txt" "$expected/zeitgleichung.txt" ||
        fail "$case: no copy of the title file in $expected"
    if [ -z "$notice" ]; then
        [ "$(cat "$out/notice")" = "notice: (none)" ] || fail "$case: unexpected $(cat "$out/notice")"
        [ -s "$out/stderr" ] && fail "$case: unexpected message: $(cat "$out/stderr")"
    else
        IFS='|' read -r -a words <<<"$notice"
        for word in "${words[@]}"; do
            grep -qF -- "$word" "$out/notice" || fail "$case: the notice lacks '$word': $(cat "$out/notice")"
            grep -qF -- "$word" "$out/stderr" || fail "$case: stderr lacks '$word': $(cat "$out/stderr")"
        done
    fi
done

# The copy of the title file: a copy that is there stays, an edited one older than the installed
# file too (an upgrade of the package brings a newer one); a missing copy is made, and it can be
# edited even when the installed file is read-only.
out="$work/out-copy"
mkdir -p "$out"
home="$work/home-copy"
folder="$home/Bilder/Zeitgleichung"
mkdir -p "$folder"
echo "Unser eigener Titel" >"$folder/zeitgleichung.txt"
run_launcher "$launcher" "$home" || fail "copy: the launcher failed"
[ "$(cat "$folder/zeitgleichung.txt")" = "Unser eigener Titel" ] ||
    fail "an edited title file was overwritten"
touch -d "2000-01-01" "$folder/zeitgleichung.txt"
touch "$datadir/zeitgleichung.txt"
run_launcher "$launcher" "$home" || fail "copy: the launcher failed"
[ "$(cat "$folder/zeitgleichung.txt")" = "Unser eigener Titel" ] ||
    fail "an edited title file was replaced by a newer installed one"
rm "$folder/zeitgleichung.txt"
chmod 444 "$datadir/zeitgleichung.txt"
run_launcher "$launcher" "$home" || fail "copy: the launcher failed"
cmp -s "$datadir/zeitgleichung.txt" "$folder/zeitgleichung.txt" ||
    fail "a missing title file was not copied"
[ -n "$(find "$folder/zeitgleichung.txt" -perm -u+w)" ] || fail "the copied title file is read-only"
[ -e "$folder/zeitgleichung.txt.neu" ] && fail "the temporary copy was left behind"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "installation checks passed"

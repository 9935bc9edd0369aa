#!/bin/sh
# Numbers do not depend on the locale. Makes the German locale in a temporary folder (LOCPATH;
# the machine's locales stay untouched) and runs the number tests under it, then a whole run with
# numbers typed with a decimal comma under C.UTF-8 and under de_DE.UTF-8: both pictures must be
# the same, pixel for pixel. Fails when the German locale cannot be made.
# Usage: locale_test.sh TEST_TEXT TEST_GRAPHICS TEST_PRESENTATION TEST_COMMAND_LINE

set -u
if [ "$#" -ne 4 ]; then
    echo "FAIL: usage: $0 TEST_TEXT TEST_GRAPHICS TEST_PRESENTATION TEST_COMMAND_LINE"
    exit 1
fi
text="$1"
graphics="$2"
presentation="$3"
commandLine="$4"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

german() {
    env LOCPATH="$work/locales" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ZEIT_DECIMAL_POINT=, "$@"
}
c_utf8() {
    env -u LOCPATH LANG=C.UTF-8 LC_ALL=C.UTF-8 ZEIT_DECIMAL_POINT=. "$@"
}

command -v localedef >/dev/null 2>&1 || fail "localedef is missing (Debian package locales)"
mkdir "$work/locales"
# localedef may warn (status 1) and still write a usable locale; what counts is the result.
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >"$work/localedef.log" 2>&1
[ "$(german locale decimal_point 2>/dev/null)" = "," ] || {
    cat "$work/localedef.log"
    fail "the German locale could not be made (Debian package locales)"
}

# Each test binary checks at its start that the C library really uses ZEIT_DECIMAL_POINT.
german "$text" || fail "test_text under de_DE.UTF-8"
german "$graphics" || fail "test_graphics under de_DE.UTF-8"
german "$commandLine" --gtest_filter='ValueTable*:CommandLine*:ProgramRun*:Cases/GoldenTest*' ||
    fail "the table and the command line under de_DE.UTF-8"

run="--gtest_filter=LocaleRunTest.*"
c_utf8 ZEIT_FINISHED_PICTURE="$work/c.png" "$presentation" "$run" ||
    fail "the whole run under C.UTF-8"
german ZEIT_FINISHED_PICTURE="$work/de.png" "$presentation" "$run" ||
    fail "the whole run under de_DE.UTF-8"
[ -s "$work/c.png" ] && [ -s "$work/de.png" ] || fail "a run saved no picture"
if ! cmp -s "$work/c.png" "$work/de.png"; then
    cp "$work/c.png" finished-C.UTF-8.png
    cp "$work/de.png" finished-de_DE.UTF-8.png
    fail "the finished pictures differ (kept as finished-*.png in $(pwd))"
fi
echo "PASS: number tests and a whole run give the same results under de_DE.UTF-8 and C.UTF-8"

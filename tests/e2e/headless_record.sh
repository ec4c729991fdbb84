#!/usr/bin/env bash
# The built gyrelles run headless from the command line: an animated GIF with one
# frame per timer message and delays that add up, a last frame as a PNG, a trace
# in its line format, and wrong command lines refused with one line and exit 2.
set -euo pipefail
source "$(dirname "$0")/lib_require.sh"
require identify convert

gyrelles="${GYRELLES_BINARY_DIR:?}/gyrelles"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/runtime"
cd "$work"
export GYRELLES_HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
unset XSCREENSAVER_WINDOW GYRELLES_TIMER_MS

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# --version and --help.
version=$("$gyrelles" --version)
[[ "$version" =~ ^gyrelles\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
"$gyrelles" --help | grep -q -- '--record FILE.gif' || fail "--help does not describe --record"

# An animated GIF of two virtual seconds: about one frame per 55 ms timer
# message, and delays that add up to 200 centiseconds.
"$gyrelles" --record "$work/out.gif" --duration-ms 2000 || fail "--record out.gif exited $?"
frames=$(identify -format '%T\n' "$work/out.gif" | wc -l)
delays=$(identify -format '%T\n' "$work/out.gif" | awk '{ total += $1 } END { print total }')
size=$(identify -format '%w %h\n' "$work/out.gif[0]")
{ [ "$frames" -ge 30 ] && [ "$frames" -le 38 ]; } || fail "the GIF has $frames frames, not about 2000/55"
[ "$delays" = 200 ] || fail "the GIF's delays add up to $delays centiseconds, not 200"
[ "$size" = "640 480" ] || fail "the GIF is $size, not 640 480"

# The last frame as a 640 x 480 PNG that is not all black.
"$gyrelles" --record "$work/out.png" --duration-ms 2000 || fail "--record out.png exited $?"
[ "$(identify -format '%m %w %h' "$work/out.png")" = "PNG 640 480" ] || fail "out.png is not a 640x480 PNG"
brightest=$(convert "$work/out.png" -format '%[fx:maxima.intensity]' info:)
awk -v value="$brightest" 'BEGIN { exit !(value > 0) }' || fail "the last frame is all black"

# A trace: every line of a known name in exactly its format.
"$gyrelles" --trace "$work/trace.txt" --duration-ms 1000 --size 320x240 --start-tick 4294967000 ||
    fail "--trace exited $?"
formats=(
    '^msg [0-9]+ (WM_[A-Z]+|0x[0-9a-f]{4})$'
    '^SetTimer -?[0-9]+ [0-9]+ [0-9]+$'
    '^KillTimer -?[0-9]+$'
    '^CreatePen [0-9]+ -?[0-9]+ 0x[0-9a-f]{8}$'
    '^MoveTo -?[0-9]+ -?[0-9]+$'
    '^LineTo -?[0-9]+ -?[0-9]+$'
    '^PatBlt -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ 0x[0-9a-f]{6}$'
    '^AnimatePalette [0-9]+ [0-9]+( [0-9a-f]{8})+$'
)
for format in "${formats[@]}"; do
    name=${format%% *}
    name=${name#^}
    count=$(grep -c "^$name " "$work/trace.txt" || true)
    [ "$count" -gt 0 ] || fail "the trace has no $name line"
    bad=$(grep "^$name " "$work/trace.txt" | grep -Evc "$format" || true)
    [ "$bad" = 0 ] || fail "$bad $name lines of the trace are not in their format"
done
timers=$(grep -c ' WM_TIMER$' "$work/trace.txt" || true)
{ [ "$timers" -ge 16 ] && [ "$timers" -le 19 ]; } || fail "$timers timer messages in one virtual second"

# Wrong command lines: exit 2 and exactly one line on stderr.
mkdir "$work/refused"
cd "$work/refused"
while IFS= read -r arguments; do
    status=0
    # shellcheck disable=SC2086 # the table's words are the arguments
    "$gyrelles" $arguments >"$work/stdout" 2>"$work/stderr" || status=$?
    [ "$status" = 2 ] || fail "'$arguments' exited $status, not 2"
    [ "$(wc -l <"$work/stderr")" = 1 ] || fail "'$arguments' printed $(wc -l <"$work/stderr") lines"
    grep -q '^gyrelles: ' "$work/stderr" || fail "'$arguments' did not say 'gyrelles: ...'"
    [ ! -s "$work/stdout" ] || fail "'$arguments' printed to stdout"
done <<'TABLE'
--bogus
--record out.jpg
--record
--size 0x0 --record out.gif
--size 100000x10 --trace t.txt
--window --setup
--root --trace t.txt
--window-id nothing
--start-tick 4294967296 --trace t.txt
--duration-ms -5 --trace t.txt
stray
TABLE
[ -z "$(ls -A)" ] || fail "a refused command line wrote a file: $(ls -A)"
cd "$work"

# A file that cannot be created: exit 1 with one line, nothing left behind.
status=0
"$gyrelles" --trace "$work/missing/trace.txt" --duration-ms 100 2>"$work/stderr" || status=$?
[ "$status" = 1 ] || fail "an uncreatable trace file exited $status, not 1"
[ "$(wc -l <"$work/stderr")" = 1 ] || fail "an uncreatable trace file printed more than one line"

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed" >&2
    exit 1
fi
echo "headless gyrelles: all checks passed"

#!/usr/bin/env bash
# The built gyrelles run headless from the command line: an animated GIF with one
# frame per timer message and delays that add up, a last frame as a PNG, a trace
# in its line format, wrong command lines refused with one line and exit 2,
# outputs into devices, FIFOs, links and standard output, runs stopped by a
# signal, an unreadable control.ini, --verbose, and outputs on a full disk.
set -euo pipefail
source "$(dirname "$0")/lib_require.sh"
require identify convert

gyrelles="${GYRELLES_BINARY_DIR:?}/gyrelles"
private_home
cd "$work"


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

# Outputs that are not regular files are written in place and stay what they
# were; "-" is standard output; a link is followed and stays a link.
"$gyrelles" --trace - --duration-ms 300 >"$work/stdout.trace" || fail "--trace - exited $?"
[ "$(head -n 1 "$work/stdout.trace")" = "msg 0 WM_NCCREATE" ] || fail "--trace - wrote no trace to standard output"
[ ! -e "$work/-" ] || fail "--trace - wrote a file named '-'"
"$gyrelles" --trace /dev/stdout --duration-ms 300 | cmp -s - "$work/stdout.trace" ||
    fail "--trace /dev/stdout into a pipe did not write the same trace"
# Where it can (as root) the test makes a device of its own; elsewhere it
# writes the system's null device, which it could not replace.
device="$work/null"
mknod "$device" c 1 3 2>/dev/null || device=/dev/null
"$gyrelles" --trace "$device" --record "$work/unused.png" --duration-ms 300 || fail "--trace $device exited $?"
[ -c "$device" ] || fail "--trace $device replaced the device"
mkfifo "$work/fifo.gif"
cat "$work/fifo.gif" >"$work/from-fifo.gif" &
reader=$!
"$gyrelles" --record "$work/fifo.gif" --duration-ms 500 || fail "--record into a FIFO exited $?"
wait "$reader" || fail "reading the FIFO failed"
[ -p "$work/fifo.gif" ] || fail "--record replaced the FIFO"
[ "$(identify -format '%T\n' "$work/from-fifo.gif" | awk '{ total += $1 } END { print total }')" = 50 ] ||
    fail "the GIF that came through the FIFO is not whole"
echo "old" >"$work/target.trace"
ln -s target.trace "$work/link.trace"
"$gyrelles" --trace "$work/link.trace" --duration-ms 300 || fail "--trace through a link exited $?"
[ -L "$work/link.trace" ] || fail "the link to the trace was replaced"
cmp -s "$work/target.trace" "$work/stdout.trace" || fail "the link's target does not hold the trace"

# SIGTERM, SIGINT and SIGHUP stop a run at its next message: its unfinished
# files are removed and it ends by the signal. The trace goes to a FIFO, so
# the signal comes once the run is well under way.
mkdir "$work/stopped"
mkfifo "$work/stopped/trace.fifo"
for signal in TERM:143 INT:130 HUP:129; do
    name=${signal%:*}
    "$gyrelles" --trace "$work/stopped/trace.fifo" --record "$work/stopped/run.gif" \
        --record "$work/stopped/run.png" --duration-ms 259200000 &
    run=$!
    exec 3<"$work/stopped/trace.fifo"
    head -c 65536 <&3 >/dev/null
    kill "-$name" "$run"
    cat <&3 >/dev/null
    exec 3<&-
    status=0
    wait "$run" || status=$?
    [ "$status" = "${signal#*:}" ] || fail "a run ended with $status on SIG$name, not by the signal"
    left=$(ls -A "$work/stopped")
    [ "$left" = trace.fifo ] || fail "a run stopped by SIG$name left: $left"
done

# A control.ini that cannot be read: the defaults, and one line that says so.
mkdir "$work/home/control.ini"
status=0
"$gyrelles" --trace "$work/unreadable.trace" --duration-ms 300 2>"$work/stderr" || status=$?
[ "$status" = 0 ] || fail "a run with an unreadable control.ini exited $status"
expected="gyrelles: cannot read $work/home/control.ini: Is a directory; using the default settings"
[ "$(cat "$work/stderr")" = "$expected" ] || fail "an unreadable control.ini was told as '$(cat "$work/stderr")'"
cmp -s "$work/unreadable.trace" "$work/stdout.trace" || fail "an unreadable control.ini did not give the defaults"
rmdir "$work/home/control.ini"

# --verbose tells how big the outputs are; without it a run says nothing.
"$gyrelles" --record "$work/quiet.gif" --duration-ms 500 2>"$work/stderr" || fail "a quiet run exited $?"
[ ! -s "$work/stderr" ] || fail "a run without --verbose said: $(cat "$work/stderr")"
"$gyrelles" --verbose --record "$work/told.gif" --size 1024x768 --duration-ms 20000 2>"$work/stderr" ||
    fail "a --verbose run exited $?"
grep -qE "^gyrelles: $work/told.gif: 1 MiB after [0-9.]+ s of virtual time\$" "$work/stderr" ||
    fail "--verbose did not tell when the GIF passed one MiB: $(cat "$work/stderr")"
[ "$(tail -n 1 "$work/stderr")" = "gyrelles: $work/told.gif: $(stat -c %s "$work/told.gif") bytes" ] ||
    fail "--verbose did not end with the GIF's size: $(tail -n 1 "$work/stderr")"

# A disk that fills: on a file system of its own, 256 KiB in a private mount
# namespace, each output of a run of days ends the run at its first failed
# write, with one line and exit code 1; the unfinished file goes, so the
# space is free again, and the file that was there stays. Where no private
# mount can be made (a chroot, a container), a limit on the size of files
# stands in for the full disk, with its own error. Standard output onto
# /dev/full ends the same way. Were a run to go on, it would time out.
private=(unshare --mount)
[ "$(id -u)" = 0 ] || private=(unshare --user --map-root-user --mount)
if "${private[@]}" true 2>/dev/null; then
    disk_full="No space left on device"
else
    private=(env GYRELLES_FILE_LIMIT=1)
    disk_full="File too large"
fi
days=259200000
cat >"$work/filling.sh" <<'SCRIPT'
set -u
disk=$1 gyrelles=$2 days=$3
if [ -z "${GYRELLES_FILE_LIMIT:-}" ]; then
    mount -t tmpfs -o size=256k tmpfs "$disk" || exit 99
fi
for name in t.txt a.gif a.png; do echo "an older file" >"$disk/$name"; done
for output in "--trace $disk/t.txt" "--record $disk/a.gif" "--record $disk/a.png"; do
    file=${output#* }
    # The PNG is written whole at the end, so the disk is full from the start.
    limit=256
    case $file in *.png) limit=0; [ -n "${GYRELLES_FILE_LIMIT:-}" ] || head -c 1M /dev/zero >"$disk/filler" 2>/dev/null ;; esac
    status=0
    # What it says comes through a pipe, which no file limit holds back.
    said=$(
        if [ -n "${GYRELLES_FILE_LIMIT:-}" ]; then trap '' XFSZ; ulimit -f "$limit"; fi
        exec timeout 60 "$gyrelles" $output --duration-ms "$days" 2>&1 >/dev/null
    ) || status=$?
    rm -f "$disk/filler"
    echo "$file $status $said | $(cat "$file") | $(ls -A "$disk" | tr '\n' ' ')| $(du -sk "$disk" | cut -f1)"
done
SCRIPT
mkdir "$work/disk"
"${private[@]}" bash "$work/filling.sh" "$work/disk" "$gyrelles" "$days" >"$work/filling" ||
    fail "the runs on a small file system could not be made"
for name in t.txt a.gif a.png; do
    expected="$work/disk/$name 1 gyrelles: cannot write $work/disk/$name: $disk_full | an older file | a.gif a.png t.txt | "
    line=$(grep -F "$work/disk/$name " "$work/filling" || true)
    [ "${line% *} " = "$expected" ] || fail "on a full disk: '$line', not '$expected...'"
    # Three small files and the folder itself: a few KiB at most.
    [ "${line##* }" -le 16 ] || fail "on a full disk the run of $name left ${line##* } KiB used"
done
status=0
timeout 60 "$gyrelles" --trace - --duration-ms "$days" >/dev/full 2>"$work/stderr" || status=$?
[ "$status" = 1 ] || fail "a trace to standard output on /dev/full ended with $status, not 1"
[ "$(cat "$work/stderr")" = "gyrelles: cannot write -: No space left on device" ] ||
    fail "a trace to standard output on /dev/full said '$(cat "$work/stderr")'"

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed" >&2
    exit 1
fi
echo "headless gyrelles: all checks passed"

#!/usr/bin/env bash
# The scene options of gyrelles set a key of control.ini for one run: the
# trace of a run with an option is the trace of a run with its key in
# control.ini, the option wins over the file's own value, the key changes the
# run, and the file is neither written nor created.
set -euo pipefail
source "$(dirname "$0")/lib_require.sh"
require cmp

gyrelles="${GYRELLES_BINARY_DIR:?}/gyrelles"
[ -x "$gyrelles" ] || cannot_run "$gyrelles is not built"
private_home
profile="$work/home/control.ini"


# trace FILE [OPTION...]: three virtual seconds, long enough for a palette of
# one second to be renewed twice.
trace() {
    local output=$1
    shift
    "$gyrelles" --trace "$output" --size 160x120 --duration-ms 3000 --start-tick 4242 "$@" ||
        fail "gyrelles $* exited $?"
}

# with_profile KEY=VALUE: control.ini holding that one key of the saver's section.
with_profile() {
    printf '[Screen Saver.Gyrelle]\r\n%s\r\n' "$1" >"$profile"
}

# Each row: the options | the key as control.ini holds it for the same scene
# | another value of that key that the file holds while the option is given.
while IFS='|' read -r options key other; do
    read -r key other <<<"$key $other"
    with_profile "$key"
    trace "$work/file.trace"
    with_profile "$other"
    before=$(cat "$profile")
    # shellcheck disable=SC2086 # the row's words are the arguments
    trace "$work/option.trace" $options
    cmp -s "$work/file.trace" "$work/option.trace" ||
        fail "'$options' over $other does not trace as $key in control.ini"
    [ "$(cat "$profile")" = "$before" ] || fail "'$options' changed control.ini"
    trace "$work/other.trace"
    cmp -s "$work/file.trace" "$work/other.trace" && fail "$key traces as $other: the row shows nothing"
    # Without a file the option is the only setting, and no file is made.
    rm -f "$profile"
    # shellcheck disable=SC2086
    trace "$work/alone.trace" $options
    [ -e "$profile" ] && fail "'$options' created control.ini"
    with_profile "$key"
    trace "$work/file.trace"
    cmp -s "$work/file.trace" "$work/alone.trace" || fail "'$options' alone does not trace as $key alone"
    rm -f "$profile"
done <<'ROWS'
--gyrelles=9                | Gyrelles=9      | Gyrelles=4
--spasticity 3              | Spasticity=3    | Spasticity=25
--tail-length 5             | TailLength=5    | TailLength=100
--pen-width 0               | PenWidth=0      | PenWidth=100
--palette-duration 1        | Tweak=1         | Tweak=15
--effect bugify             | Effect=0        | Effect=4
--effect striped            | Effect=1        | Effect=0
--effect smooth             | Effect=2        | Effect=4
--effect course             | Effect=3        | Effect=4
--effect random             | Effect=4        | Effect=1
--no-shifted                | Shifted=0       | Shifted=1
--shifted                   | Shifted=1       | Shifted=0
--shifted --no-shifted      | Shifted=0       | Shifted=1
ROWS

# Every option at once traces as all their keys, and no control.ini appears.
rm -f "$profile"
trace "$work/option.trace" --gyrelles 12 --spasticity 40 --tail-length 20 --pen-width 3 --palette-duration 2 \
    --effect striped --no-shifted
[ -e "$profile" ] && fail "the scene options created control.ini"
printf '[Screen Saver.Gyrelle]\nGyrelles=12\nSpasticity=40\nTailLength=20\nPenWidth=3\nTweak=2\nEffect=1\nShifted=0\n' \
    >"$profile"
trace "$work/file.trace"
cmp -s "$work/file.trace" "$work/option.trace" || fail "all the options together do not trace as their keys"

# A value out of range is refused with one line and exit 2, before any run.
for options in "--gyrelles 0" "--spasticity 51" "--tail-length 0" "--pen-width 201" "--palette-duration 1001" \
    "--effect sparkle" "--gyrelles x"; do
    status=0
    # shellcheck disable=SC2086
    message=$("$gyrelles" --trace "$work/refused.trace" $options 2>&1) || status=$?
    [ "$status" = 2 ] || fail "'$options' exited $status, not 2"
    [ "$(wc -l <<<"$message")" = 1 ] && [[ "$message" == "gyrelles: ${options%% *} needs "* ]] ||
        fail "'$options' said '$message'"
    [ -e "$work/refused.trace" ] && fail "'$options' wrote a trace"
done

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "scene options: all checks passed"

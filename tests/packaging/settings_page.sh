#!/usr/bin/env bash
# The widgets of xscreensaver's settings page for Gyrelles: every argument
# the page can produce is one that gyrelles accepts, each slider's range is
# exactly its option's, the page covers every scene option of --help, and
# every widget's default is the saver's own, so that an untouched page adds
# nothing that changes a run.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib_require.sh"
require xmllint cmp

page="${GYRELLES_SOURCE_DIR:?}/packaging/gyrelles.xml"
gyrelles="${GYRELLES_BINARY_DIR:?}/gyrelles"
[ -x "$gyrelles" ] || cannot_run "$gyrelles is not built"
private_home


xmllint --noout "$page" || fail "gyrelles.xml is not well-formed"
value() { xmllint --xpath "string($1)" "$page"; }
count() { xmllint --xpath "count($1)" "$page"; }

# status ARGUMENT...: gyrelles' exit status for the page's command line with
# these arguments, without a display: 1 for one it accepts (it then finds no
# display), 2 for one it refuses.
command_line=$(value /screensaver/command/@arg)
status() {
    local result=0
    # shellcheck disable=SC2086 # the page's words are arguments
    env -u DISPLAY "$gyrelles" $command_line "$@" >/dev/null 2>&1 || result=$?
    echo "$result"
}
# trace FILE ARGUMENT...: a short headless run with these arguments.
trace() {
    local output=$1
    shift
    "$gyrelles" --trace "$output" --size 160x120 --duration-ms 3000 --start-tick 777 "$@" ||
        fail "gyrelles --trace with $* exited $?"
}
trace "$work/plain.trace"
# same_as_plain ARGUMENT...: the arguments change nothing in a run.
same_as_plain() {
    trace "$work/with.trace" "$@"
    cmp -s "$work/plain.trace" "$work/with.trace"
}

produced=()

# Sliders: the page's range is the option's, both ends accepted and one past
# each refused, and the default traces as no option at all.
for ((i = 1; i <= $(count //number); i++)); do
    node="(//number)[$i]"
    id=$(value "$node/@id")
    arg=$(value "$node/@arg")
    low=$(value "$node/@low")
    high=$(value "$node/@high")
    default=$(value "$node/@default")
    [[ "$arg" =~ ^(--[a-z-]+)\ %$ ]] || { fail "$id: the argument '$arg' is not '--option %'"; continue; }
    option=${BASH_REMATCH[1]}
    produced+=("$option")
    [ -n "$(value "$node/@_low-label")" ] && [ -n "$(value "$node/@_high-label")" ] ||
        fail "$id: a slider without both end labels"
    [ "$(value "$node/@type")" = slider ] || fail "$id: not a slider"
    for number in "$low" "$high" "$default"; do
        [ "$(status "$option" "$number")" = 1 ] || fail "$id: gyrelles refuses the page's '$option $number'"
    done
    for number in $((low - 1)) $((high + 1)); do
        [ "$(status "$option" "$number")" = 2 ] || fail "$id: gyrelles accepts '$option $number', outside the page"
    done
    same_as_plain "$option" "$default" || fail "$id: the page's default $default is not the saver's"
done

# The effect menu: each entry's argument is accepted; the one entry without
# an argument, the default, names the saver's own effect.
for ((i = 1; i <= $(count //select); i++)); do
    node="(//select)[$i]"
    id=$(value "$node/@id")
    [ "$(count "$node/option[not(@arg-set)]")" = 1 ] || fail "$id: not exactly one entry without an argument"
    option=
    for ((j = 1; j <= $(count "$node/option"); j++)); do
        arg=$(value "$node/option[$j]/@arg-set")
        [ -z "$arg" ] && continue
        option=${arg%% *}
        # shellcheck disable=SC2086 # the entry's words are arguments
        [ "$(status $arg)" = 1 ] || fail "$id: gyrelles refuses the entry's '$arg'"
    done
    produced+=("$option")
    same_as_plain "$option" "$(value "$node/option[not(@arg-set)]/@id")" ||
        fail "$id: the entry without an argument is not the saver's default"
done

# Check boxes: the argument is accepted, and the state that adds none is the
# saver's default, as its opposite option shows.
for ((i = 1; i <= $(count //boolean); i++)); do
    node="(//boolean)[$i]"
    id=$(value "$node/@id")
    set_arg=$(value "$node/@arg-set")
    unset_arg=$(value "$node/@arg-unset")
    if [ -n "$unset_arg" ]; then
        arg=$unset_arg
        opposite=--${unset_arg#--no-}
    else
        arg=$set_arg
        opposite=--no-${set_arg#--}
    fi
    [ "$(status "$arg")" = 1 ] || fail "$id: gyrelles refuses the check box's '$arg'"
    [ "$(status "$opposite")" = 1 ] || fail "$id: gyrelles has no '$opposite' for the check box's default"
    same_as_plain "$opposite" || fail "$id: the check box's default state is not the saver's"
    produced+=("$arg" "$opposite")
done

# The page and --help have the same scene options.
help_options=$("$gyrelles" --help | sed -n '/^The scene/,/^$/p' | grep -E '^ {6}--' | grep -oE '(^|[[:space:],])--[a-z][a-z-]*' |
    tr -d ' ,' | sort -u)
page_options=$(printf '%s\n' "${produced[@]}" | sort -u)
[ -n "$help_options" ] || fail "--help lists no scene options"
[ "$help_options" = "$page_options" ] ||
    fail "the page produces $(echo $page_options), --help lists $(echo $help_options)"

# An untouched page: its command line alone, accepted.
[ "$(status)" = 1 ] || fail "gyrelles refuses the page's command line '$command_line'"

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "settings page: all checks passed"

#!/usr/bin/env bash
# The entries that screen lockers read: the .desktop entry validates, the
# xscreensaver settings page is well-formed XML, and the command lines they
# hold, with the --window-id that xscreensaver's preview adds, are ones that
# gyrelles accepts.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib_require.sh"
require desktop-file-validate xmllint

packaging="${GYRELLES_SOURCE_DIR:?}/packaging"
gyrelles="${GYRELLES_BINARY_DIR:?}/gyrelles"
[ -x "$gyrelles" ] || cannot_run "$gyrelles is not built"


# Hints (such as a screen saver having no menu category) are no faults.
report=$(desktop-file-validate "$packaging/gyrelles.desktop" 2>&1) || fail "desktop-file-validate refuses gyrelles.desktop"
grep -E 'error:|warning:' <<<"$report" && fail "desktop-file-validate finds faults in gyrelles.desktop"
xmllint --noout "$packaging/gyrelles.xml" || fail "gyrelles.xml is not well-formed"

# Without a display a command line that gyrelles accepts fails with exit
# status 1 (no display); a refused one would give 2.
accepted() {
    local status=0
    env -u DISPLAY -u XSCREENSAVER_WINDOW "$gyrelles" "$@" >/dev/null 2>&1 || status=$?
    [ "$status" = 1 ]
}
desktop_command=$(sed -n 's/^Exec=//p' "$packaging/gyrelles.desktop")
[ "${desktop_command%% *}" = gyrelles ] || fail "the .desktop entry runs '$desktop_command', not gyrelles"
# shellcheck disable=SC2086 # the entry's words are the arguments
accepted ${desktop_command#gyrelles} || fail "gyrelles refuses the .desktop entry's '$desktop_command'"
xml_arguments=$(xmllint --xpath 'string(/screensaver/command/@arg)' "$packaging/gyrelles.xml")
[ -n "$xml_arguments" ] || fail "gyrelles.xml has no command"
# shellcheck disable=SC2086
accepted $xml_arguments || fail "gyrelles refuses the settings page's '$xml_arguments'"
# shellcheck disable=SC2086
accepted $xml_arguments --window-id 0x1200003 ||
    fail "gyrelles refuses the preview's '$xml_arguments --window-id 0x1200003'"

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "locker entries: all checks passed"

#!/usr/bin/env bash
# MATE's screen saver with the packaged entry, as a user sets it up: the theme
# chosen with gsettings on a session bus of its own, `mate-screensaver-command
# --activate` starts gyrelles from the hacks' folder, which draws and keeps
# changing, and --deactivate ends it. mate-screensaver runs themes only from
# /usr/libexec/xscreensaver; the run sees there, in a mount namespace of its
# own, a folder holding just a link to the build's gyrelles, as the package
# installs one to the installed program.
set -euo pipefail
here="$(dirname "$0")"
case "${GYRELLES_MATE_STAGE:-}" in
"")
    source "$here/lib_require.sh"
    require unshare dbus-run-session mate-screensaver mate-screensaver-command gsettings
    unshare --user --map-root-user --mount true 2>/dev/null || cannot_run "no mount namespace can be made here"
    GYRELLES_MATE_STAGE=namespace exec unshare --user --map-root-user --mount bash "$0"
    ;;
namespace)
    # The bus starts dconf, which keeps the settings: it must see the run's
    # own settings folder, so the folders are chosen before the bus starts.
    state=$(mktemp -d)
    trap 'rm -rf "$state"' EXIT
    mkdir -p "$state/config" "$state/cache" "$state/runtime" "$state/share/applications/screensavers"
    chmod 700 "$state/runtime"
    cp "$here/../../packaging/gyrelles.desktop" "$state/share/applications/screensavers/"
    # MATE's menus show an entry only on the desktops it names.
    export XDG_DATA_DIRS="$state/share:/usr/share" XDG_CONFIG_HOME="$state/config" XDG_RUNTIME_DIR="$state/runtime" \
        XDG_CACHE_HOME="$state/cache" \
        XDG_CURRENT_DESKTOP=MATE
    status=0
    GYRELLES_MATE_STAGE=bus dbus-run-session -- bash "$0" || status=$?
    exit "$status"
    ;;
esac

source "$here/lib_x11.sh"
start_xvfb 640x480
mkdir -p "$work/hacks"
ln -s "$gyrelles" "$work/hacks/gyrelles"
mount --bind "$work/hacks" /usr/libexec/xscreensaver || cannot_run "cannot mount over /usr/libexec/xscreensaver"

gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-gyrelles']"
gsettings set org.mate.screensaver lock-enabled false
gsettings set org.mate.screensaver idle-activation-enabled false
start saver mate-screensaver --no-daemon --debug >"$work/mate.log" 2>&1
within 100 mate-screensaver-command --query >/dev/null 2>&1 || fail "mate-screensaver did not come up"

hack_running() { pgrep -x -P "$saver" gyrelles >/dev/null; }
mate-screensaver-command --activate >/dev/null
within 100 hack_running || fail "--activate started no gyrelles: $(grep 'command for job' "$work/mate.log")"
active() { mate-screensaver-command --query | grep -q "is active"; }
within 100 active || fail "mate-screensaver does not say it is active"
drawn "$work/first.png" || fail "the screen stayed black under mate-screensaver"
changed() { shot "$work/later.png" && differ "$work/first.png" "$work/later.png"; }
within 100 changed || fail "the picture did not change"

mate-screensaver-command --deactivate >/dev/null
stopped() { ! hack_running; }
within 100 stopped || fail "--deactivate did not end gyrelles"
inactive() { mate-screensaver-command --query | grep -q "is inactive"; }
within 100 inactive || fail "mate-screensaver does not say it is inactive"
kill -TERM "$saver"
ended "$saver" 10 || fail "mate-screensaver did not end"
[ "$failures" -eq 0 ] || { grep -v "^\[" "$work/mate.log" | tail -n 20 >&2; grep "job" "$work/mate.log" | tail -n 8 >&2; }
finish

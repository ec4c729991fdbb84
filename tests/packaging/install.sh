#!/usr/bin/env bash
# `cmake --install` of this build into a temporary DESTDIR: every file lands in
# the folder its users look in, with its mode, nothing else is installed, and
# the installed programs run from there: gyrelles records headless, gyr and the
# xsecurelock module reach for the display, the module with its own gyrelles;
# the hacks' folder of xscreensaver and MATE holds a link to the installed gyrelles.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib_require.sh"
require cmake man

source_dir="${GYRELLES_SOURCE_DIR:?}"
build="${GYRELLES_BINARY_DIR:?}"
bindir="${GYRELLES_INSTALL_BINDIR:?}"
mandir="${GYRELLES_INSTALL_MANDIR:?}"
datadir="${GYRELLES_INSTALL_DATADIR:?}"
libexecdir="${GYRELLES_INSTALL_LIBEXECDIR:?}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
destdir="$work/root"
mkdir -p "$work/home" "$work/runtime" "$work/empty"
export GYRELLES_HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
unset XSCREENSAVER_WINDOW GYRELLES_TIMER_MS DISPLAY


DESTDIR="$destdir" cmake --install "$build" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
}

# Every file with its mode; the help pages are whatever src/resources/help holds.
expected=(
    "755 $bindir/gyr"
    "755 $bindir/gyrelles"
    "644 $mandir/man6/gyr.6"
    "644 $mandir/man6/gyrelles.6"
    "644 $datadir/xscreensaver/config/gyrelles.xml"
    "644 $datadir/applications/screensavers/gyrelles.desktop"
    "755 $libexecdir/xsecurelock/saver_gyrelles"
)
help_dir="$datadir/gyrelles/help"
if [ -d "$source_dir/src/resources/help" ]; then
    while IFS= read -r page; do
        expected+=("644 $help_dir/${page#"$source_dir/src/resources/help/"}")
    done < <(find "$source_dir/src/resources/help" -type f | sort)
fi
installed=$(cd "$destdir" && find . -type f -printf '%m /%P\n' | sort)
missing=$(comm -23 <(printf '%s\n' "${expected[@]}" | sort) <(echo "$installed"))
[ -z "$missing" ] || fail "not installed as expected: $missing"
extra=$(comm -13 <(printf '%s\n' "${expected[@]}" | sort) <(echo "$installed"))
[ -z "$extra" ] || fail "installed beyond what was expected: $extra"
hack="$destdir$libexecdir/xscreensaver/gyrelles"
links=$(cd "$destdir" && find . -type l -printf '/%P\n')
[ "$links" = "$libexecdir/xscreensaver/gyrelles" ] || fail "the links installed are '$links', not the hack's"
# Relative, so it holds in the staging folder as in the installed tree.
[ -L "$hack" ] && [ "$(readlink "$hack")" = "$(realpath -m --relative-to="$libexecdir/xscreensaver" "$bindir/gyrelles")" ] ||
    fail "$libexecdir/xscreensaver/gyrelles is no relative link to $bindir/gyrelles: $(readlink "$hack" || true)"
[ "$("$hack" --version 2>/dev/null)" = "$("$build/gyrelles" --version)" ] || fail "the hack's link does not run the installed gyrelles"
# The page that the password dialog's Help opens, with its topic's anchor.
grep -q 'id="password"' "$destdir$help_dir/control.html" 2>/dev/null ||
    fail "the help page $help_dir/control.html is not installed with its password topic"
# The programs look for the help pages where the install puts them.
grep -qF "#define GYRELLES_HELP_DIR \"$help_dir\"" "$build/generated/install_paths.h" ||
    fail "install_paths.h does not name $help_dir as the help folder"

# man finds both pages in section 6 of the installed tree.
for page in gyr gyrelles; do
    found=$(man --manpath="$destdir$mandir" -w 6 "$page" 2>/dev/null || true)
    [ "$found" = "$destdir$mandir/man6/$page.6" ] || fail "man does not find $page(6) in the installed tree"
done

# The installed gyrelles runs headless: its version, a short GIF and a PNG.
installed_gyrelles="$destdir$bindir/gyrelles"
[ "$("$installed_gyrelles" --version)" = "$("$build/gyrelles" --version)" ] || fail "installed gyrelles --version differs"
"$installed_gyrelles" --record "$work/out.gif" --record "$work/out.png" --size 64x48 --duration-ms 500 ||
    fail "installed gyrelles --record exited $?"
[ "$(head -c 6 "$work/out.gif" 2>/dev/null)" = GIF89a ] || fail "installed gyrelles wrote no GIF"
[ "$(head -c 4 "$work/out.png" 2>/dev/null | tail -c 3)" = PNG ] || fail "installed gyrelles wrote no PNG"

# Without a display gyr and the module end with exit status 1 and say why.
# The module is run with an empty PATH, so only the gyrelles of its own tree
# can answer.
status=0
"$destdir$bindir/gyr" /s 2>"$work/gyr.err" || status=$?
[ "$status" = 1 ] && grep -q '^gyr: ' "$work/gyr.err" || fail "installed gyr /s without a display exited $status"
status=0
env PATH="$work/empty" XSCREENSAVER_WINDOW=0x1200003 /bin/sh "$destdir$libexecdir/xsecurelock/saver_gyrelles" \
    2>"$work/module.err" || status=$?
[ "$status" = 1 ] && grep -q '^gyrelles: ' "$work/module.err" ||
    fail "the installed module did not run the installed gyrelles (exit $status: $(cat "$work/module.err"))"

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "install: all checks passed"

#!/usr/bin/env bash
# The include rules of docs/architecture.md, checked on every file under src/:
# each folder includes only the folders it may use, so use goes one way (apps ->
# recorder; shell -> scene, settings, password, arrow -> palette -> win16 <-
# host; everything below may use base); the saver's folders see win16 only
# through windows.h and the shell only through shell/module.h; win16 includes
# no saver header; only src/host/x11 includes Xlib. Inside win16 use goes one
# way too (controls -> user -> gdi -> kernel, each layer reaching those below
# only through their interface headers), the session's record alone includes
# every layer's state.h, and a header that names the files that include it is
# included by those alone.
set -euo pipefail
src="${GYRELLES_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}/src"

# What a file outside win16 may include of it.
win16_public='win16/windows.h win16/api/* win16/host.h win16/session.h win16/trace.h win16/kernel/resources.h'
# What the saver's folders may include of win16 and of the shell.
saver_win16='win16/windows.h'
module='shell/module.h'

# win16's own headers at its top, which every layer may include; the
# session's record (session_state.h) is the session's alone.
win16_top='win16/windows.h win16/api/* win16/host.h win16/session.h win16/trace.h'
# What a layer offers the layers above it.
kernel_interface='win16/kernel/kernel.h win16/kernel/resources.h'
gdi_interface='win16/gdi/gdi.h win16/gdi/text_services.h'
user_interface='win16/user/user.h win16/user/caret_state.h'

declare -A allowed=(
    [base]='base/*'
    [win16]="$win16_top win16/session_state.h win16/kernel/kernel.h win16/gdi/gdi.h win16/user/user.h win16/controls/controls.h base/*"
    [win16/api]='win16/api/*'
    [win16/kernel]="win16/kernel/* $win16_top base/*"
    [win16/gdi]="win16/gdi/* $win16_top $kernel_interface base/*"
    [win16/user]="win16/user/* $win16_top $kernel_interface $gdi_interface base/*"
    [win16/controls]="win16/controls/* $win16_top $kernel_interface $gdi_interface $user_interface base/*"
    [host/headless]="host/headless/* win16/host.h base/*"
    [host/x11]="host/x11/* win16/host.h base/*"
    # The web host also stands in for the font files with its table of faces.
    [host/web]="host/web/* win16/host.h win16/gdi/font_source.h base/*"
    [palette]="palette/* $saver_win16"
    [resources]="resources/* $saver_win16 win16/kernel/resources.h"
    [settings]="settings/* resources/ids.h $module $saver_win16"
    [password]="password/* settings/* resources/ids.h $module $saver_win16"
    [arrow]="arrow/* resources/ids.h $module $saver_win16"
    [scene]="scene/* palette/* settings/* resources/ids.h $module $saver_win16"
    [shell]="shell/* settings/* password/* arrow/* resources/ids.h $saver_win16"
    [recorder]="recorder/* shell/shell.h resources/resources.h host/headless/* $win16_public base/*"
    [apps]="apps/* recorder/* shell/shell.h resources/resources.h host/* install_paths.h $win16_public base/*"
)

# What a single file may include beyond its folder's rule: the session's
# record holds the state of every layer.
declare -A also_allowed=(
    [win16/session_state.h]='win16/kernel/state.h win16/gdi/state.h win16/user/state.h'
)

# Headers that only the files named include, as their header comments promise.
declare -A only_included_by=(
    [win16/session_state.h]='win16/session.cpp'
    [win16/gdi/state.h]='win16/gdi/* win16/session_state.h'
    [win16/user/state.h]='win16/user/* win16/session_state.h'
    [win16/kernel/state.h]='win16/kernel/* win16/session_state.h'
    [win16/gdi/wide_lines.h]='win16/gdi/lines.cpp win16/gdi/wide_lines.cpp'
    [win16/user/dialog.h]='win16/user/*'
    [win16/user/dialog_state.h]='win16/user/*'
    [win16/user/menu_state.h]='win16/user/*'
    [win16/user/nonclient.h]='win16/user/*'
    [win16/user/caret_state.h]='win16/user/* win16/controls/*'
)

matches_any() {
    local path=$1 pattern
    for pattern in $2; do
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        [[ $path == $pattern ]] && return 0
    done
    return 1
}

folder_of() {
    local path=$1
    case "$path" in
        host/headless/*) echo host/headless ;;
        host/x11/*) echo host/x11 ;;
        host/web/*) echo host/web ;;
        win16/*/*) echo "${path%/*}" ;;
        *) echo "${path%%/*}" ;;
    esac
}

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}

while IFS= read -r -d '' file; do
    relative=${file#"$src"/}
    folder=$(folder_of "$relative")
    if [ -z "${allowed[$folder]+set}" ]; then
        fail "$relative: src/$folder has no include rule; give it one in tests/include_rules.sh and docs/architecture.md"
        continue
    fi
    line=0
    while IFS= read -r text; do
        line=$((line + 1))
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<X11/ ]] && [ "$folder" != host/x11 ]; then
            fail "$relative:$line: only src/host/x11 includes Xlib: $text"
        fi
        [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        included=${BASH_REMATCH[1]}
        if ! matches_any "$included" "${allowed[$folder]} ${also_allowed[$relative]:-}"; then
            fail "$relative:$line: src/$folder may not include \"$included\""
        elif [ -n "${only_included_by[$included]+set}" ] && ! matches_any "$relative" "${only_included_by[$included]}"; then
            fail "$relative:$line: only ${only_included_by[$included]} include \"$included\""
        fi
    done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
    echo "include rules: $failures violation(s)"
    exit 1
fi
echo "include rules: every file under src/ keeps them"

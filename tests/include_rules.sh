#!/usr/bin/env bash
# The include rules of docs/architecture.md, checked on every file under src/:
# each folder includes only the folders it may use, so use goes one way (apps ->
# recorder; shell -> scene, settings, password, arrow -> palette -> win16 <-
# host; everything below may use base); the saver's folders see win16 only
# through windows.h and the shell only through shell/module.h; win16 includes
# no saver header; only src/host/x11 includes Xlib.
set -euo pipefail
src="${GYRELLES_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}/src"

# What a file outside win16 may include of it.
win16_public='win16/windows.h win16/api/* win16/host.h win16/session.h win16/trace.h win16/kernel/resources.h'
# What the saver's folders may include of win16 and of the shell.
saver_win16='win16/windows.h'
module='shell/module.h'

declare -A allowed=(
    [base]='base/*'
    [win16]='win16/* base/*'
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

folder_of() {
    local path=$1
    case "$path" in
        host/headless/*) echo host/headless ;;
        host/x11/*) echo host/x11 ;;
        host/web/*) echo host/web ;;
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
        ok=0
        for pattern in ${allowed[$folder]}; do
            # shellcheck disable=SC2053 # the pattern is a glob on purpose
            if [[ $included == $pattern ]]; then
                ok=1
                break
            fi
        done
        [ "$ok" -eq 1 ] || fail "$relative:$line: src/$folder may not include \"$included\""
    done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
    echo "include rules: $failures violation(s)"
    exit 1
fi
echo "include rules: every file under src/ keeps them"

#!/usr/bin/env bash
# The manual pages of gyr and gyrelles: groff formats them without a warning,
# every option that `gyrelles --help` lists is in gyrelles(6) and the other way
# round, and both pages give every setting with the default the saver reads.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib_require.sh"
require groff man

source_dir="${GYRELLES_SOURCE_DIR:?}"
gyrelles="${GYRELLES_BINARY_DIR:?}/gyrelles"
[ -x "$gyrelles" ] || cannot_run "$gyrelles is not built"
pages=("$source_dir/docs/gyrelles.6" "$source_dir/docs/gyr.6")
export LC_ALL=C.UTF-8 MANWIDTH=200


version=$("$gyrelles" --version)
for page in "${pages[@]}"; do
    name=$(basename "$page")
    warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $name: $warnings"
    warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about $name: $warnings"
    # The page's footer names the version that it describes.
    grep -q "^\.TH .* \"Gyrelles ${version#gyrelles }\"" "$page" || fail "$name does not describe $version"
done

# Options: the words that start with a dash in --help, and in the item tags of
# the OPTIONS section of the rendered page.
options_of() { grep -oE '(^|[[:space:],])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u; }
help_options=$("$gyrelles" --help | options_of)
page_options=$(man -l "${pages[0]}" | sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -E '^ {7}-' | options_of)
[ -n "$help_options" ] || fail "--help lists no options"
missing=$(comm -23 <(echo "$help_options") <(echo "$page_options"))
[ -z "$missing" ] || fail "gyrelles(6) does not describe these options of --help: $missing"
extra=$(comm -13 <(echo "$help_options") <(echo "$page_options"))
[ -z "$extra" ] || fail "--help does not list these options of gyrelles(6): $extra"
# So do the environment variables that --help names.
for variable in $("$gyrelles" --help | grep -oE '\b[A-Z]+_[A-Z0-9_]+\b' | sort -u); do
    grep -q "^\.B $variable\$" "${pages[0]}" || fail "gyrelles(6) has no entry for $variable, which --help names"
done

# Settings: each key with the default that the saver reads it with, as an item
# of the SETTINGS section of both pages.
defaults=$(grep -rhoE 'readSetting\("[A-Za-z]+", [0-9]+\)' "$source_dir/src" | sed -E 's/readSetting\("([A-Za-z]+)", ([0-9]+)\)/\1 \2/')
[ "$(echo "$defaults" | wc -l)" = 7 ] || fail "expected the seven settings read with readSetting, found: $defaults"
defaults+=$'\nPWProtected 0'
for page in "${pages[@]}"; do
    name=$(basename "$page")
    settings=$(sed -n '/^\.SH SETTINGS/,/^\.SH [^S]/p' "$page")
    while read -r key default; do
        # The item's text runs from its tag to the next item.
        item=$(echo "$settings" | sed -n "/^\.B $key\$/,/^\.TP/p")
        [ -n "$item" ] || { fail "$name has no setting $key"; continue; }
        grep -q "default $default\b" <<<"$item" || fail "$name does not give $key the default $default"
    done <<<"$defaults"
done

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "manual pages: all checks passed"

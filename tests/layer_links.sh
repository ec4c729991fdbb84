#!/usr/bin/env bash
# The link direction of win16's layers, checked on their built objects: no
# layer calls a function or uses data that a layer above it defines (kernel <-
# gdi <- user <- controls), which the include rules alone would miss for a
# call declared in place. The layers reach the session and the call trace above
# them (their state, the host, the trace), which are not checked here.
# Usage: layer_links.sh KERNEL GDI USER CONTROLS, lowest layer first, each
# the list of the layer's object files, separated by semicolons.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 KERNEL GDI USER CONTROLS (object files separated by ;)" >&2; exit 2; }
names=(kernel gdi user controls)
layers=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in "${!names[@]}"; do
    IFS=';' read -r -a objects <<<"${layers[$i]}"
    nm -g --defined-only "${objects[@]}" | awk 'NF == 3 { print $3 }' | sort -u >"$work/defined.${names[$i]}"
    nm -u "${objects[@]}" | awk 'NF == 2 { print $2 }' | sort -u >"$work/undefined.${names[$i]}"
done

failures=0
for i in "${!names[@]}"; do
    for ((j = i + 1; j < ${#names[@]}; j++)); do
        lower=${names[$i]} upper=${names[$j]}
        while IFS= read -r symbol; do
            echo "win16/$lower uses $(echo "$symbol" | c++filt) of win16/$upper, a layer above it"
            failures=$((failures + 1))
        done < <(comm -12 "$work/undefined.$lower" "$work/defined.$upper")
    done
done

if [ "$failures" -gt 0 ]; then
    echo "layer links: $failures use(s) of a layer above"
    exit 1
fi
echo "layer links: each layer of win16 uses only the layers below it"

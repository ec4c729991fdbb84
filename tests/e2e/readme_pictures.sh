#!/usr/bin/env bash
# The README's pictures are what `make pictures` records today: the same
# frames, pixels and delays, so a change to what the saver draws cannot leave
# them showing an older saver.
set -euo pipefail
source "$(dirname "$0")/lib_require.sh"
require identify

source_dir="${GYRELLES_SOURCE_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source_dir/scripts/pictures" "${GYRELLES_BINARY_DIR:?}" "$work" || { echo "FAIL: scripts/pictures failed" >&2; exit 1; }

# Each frame's size, delay and pixel signature: equal pictures, however a
# library compressed them.
signature() { identify -format '%w %h %T %#\n' "$1"; }
failures=0
for picture in gyrelles.gif gyrelles.png setup.png; do
    if [ "$(signature "$work/$picture")" != "$(signature "$source_dir/docs/pictures/$picture")" ]; then
        echo "FAIL: docs/pictures/$picture is not what the saver draws now; run make pictures" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "README pictures: up to date"

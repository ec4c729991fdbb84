#!/usr/bin/env bash
# What the Debian package asks of the system: it depends on xfonts-100dpi,
# whose bitmap fonts give the dialogs their look, and recommends xdg-utils,
# whose xdg-open the Change Password dialog's Help needs.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib_require.sh"
control="${GYRELLES_SOURCE_DIR:?}/debian/control"


# field NAME: the binary package's field, its folded lines joined.
field() {
    awk -v name="$1" '
        /^Package:/ { binary = ($2 == "gyrelles") }
        /^[^ \t]/ { inside = 0 }
        binary && index($0, name ":") == 1 { inside = 1; sub("^" name ":", ""); printf "%s", $0; next }
        binary && inside && /^[ \t]/ { printf "%s", $0 }
    ' "$control" | tr -d ' \t'
}

relations() { field "$1" | tr ',' '\n' | sed '/^$/d'; }

relations Depends | grep -qx 'xfonts-100dpi' || fail "the package does not depend on xfonts-100dpi: $(field Depends)"
relations Recommends | grep -qx 'xdg-utils' || fail "the package does not recommend xdg-utils: $(field Recommends)"
relations Depends | grep -qx 'xdg-utils' && fail "xdg-utils is a recommendation, not a dependency"

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "debian/control: depends on xfonts-100dpi, recommends xdg-utils"

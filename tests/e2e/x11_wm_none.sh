#!/usr/bin/env bash
# The setup dialog on a desktop without a window manager (lib_desktop_wm.sh).
set -euo pipefail
wm=none
source "$(dirname "$0")/lib_desktop_wm.sh"

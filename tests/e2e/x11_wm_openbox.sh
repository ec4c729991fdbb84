#!/usr/bin/env bash
# The setup dialog on a desktop under openbox (lib_desktop_wm.sh).
set -euo pipefail
wm=openbox
source "$(dirname "$0")/lib_desktop_wm.sh"

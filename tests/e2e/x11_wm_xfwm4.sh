#!/usr/bin/env bash
# The setup dialog on a desktop under xfwm4 (lib_desktop_wm.sh).
set -euo pipefail
wm=xfwm4
source "$(dirname "$0")/lib_desktop_wm.sh"

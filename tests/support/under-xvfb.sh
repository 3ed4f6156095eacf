#!/usr/bin/env bash
# Runs a command on a real X server of its own (Xvfb) with Qt's xcb platform,
# where focus and exit events come as they do on a user's desktop. No window
# manager runs there.
# Usage: under-xvfb.sh COMMAND [ARG ...]
set -euo pipefail
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"

#!/usr/bin/env bash
# The real executable under Xvfb on a session bus with the accessibility bus: an AT-SPI client
# finds the launcher's buttons and the main window's tabs by their names and presses them.
set -euo pipefail
client="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"
web_engine_environment
start_virtual_display
trap stop_virtual_display EXIT
# Qt's bridge to AT-SPI, on whatever the desktop's settings say.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The system's Python, which has the AT-SPI bindings.
dbus-run-session -- /usr/bin/python3 "$here/accessibility_client.py" "$client"

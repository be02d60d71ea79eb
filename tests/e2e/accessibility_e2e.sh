#!/usr/bin/env bash
# The real executable under Xvfb on a session bus with the accessibility bus: an AT-SPI client
# finds the launcher's buttons and the main window's tabs by their names and presses them, and
# reads the menu of a browser box's page, every web address being a local page.
set -euo pipefail
client="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"
web_engine_environment
start_virtual_display
trap stop_virtual_display EXIT
# Every web address is this local page, a link all over, which the engine gets through the page's
# server as its proxy.
coproc PAGES { exec python3 "$here/link_page_server.py"; }
trap 'kill "$PAGES_PID" 2>/dev/null; stop_virtual_display' EXIT
read -r port <&"${PAGES[0]}"
export QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:$port"
# Qt's bridge to AT-SPI, on whatever the desktop's settings say.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The system's Python, which has the AT-SPI bindings.
dbus-run-session -- /usr/bin/python3 "$here/accessibility_client.py" "$client"

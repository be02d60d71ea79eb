#!/usr/bin/env bash
# Runs a Windows test executable under wine, in a private prefix beside it and without a display;
# its exit code is the test's.
set -euo pipefail
exe="$1"
WINEPREFIX="$(cd "$(dirname "$exe")" && pwd)/wineprefix"
export WINEPREFIX WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
# The first run makes the prefix; its notes on what a headless machine lacks are not the test's.
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true
wine "$exe"

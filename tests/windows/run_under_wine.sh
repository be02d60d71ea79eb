#!/usr/bin/env bash
# run_under_wine.sh [--display] <folder> [program.exe [argument...]]
# Runs a program of the Windows build's folder under wine, in the private prefix <folder>/wineprefix
# (without a program it only makes the prefix), with a virtual display and a window manager when
# asked and with no display otherwise; its exit code is the program's.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
display=false
if [ "$1" = --display ]; then
  display=true
  shift
fi
folder="$(cd "$1" && pwd)"
shift
export WINEPREFIX="$folder/wineprefix" WINEDEBUG=-all
unset WAYLAND_DISPLAY
if $display; then
  start_virtual_display
  trap 'wineserver -k 2>/dev/null || true; stop_virtual_display' EXIT
else
  unset DISPLAY
fi
# A new prefix's notes on what a machine without a desktop lacks are not the program's.
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true
[ $# -gt 0 ] || exit 0
set +e
wine "$folder/$1" "${@:2}"
code=$?
set -e
wineserver -w
exit "$code"

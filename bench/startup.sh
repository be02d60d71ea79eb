#!/usr/bin/env bash
# Times the client from start to the launcher on screen, next to a bare Qt program showing one
# empty window of the same size and one with a CJK button and label, under Xvfb with a window
# manager: to the window mapped and to its first painted frame (what a person sees). Prints the
# medians and the ratios. The programs take turns, so that a busy moment of the machine weighs on
# all of them alike.
# When the debug build holds the Windows build (build/debug/windows-build), the Windows executable
# and a bare Qt window built the same way are timed alike under wine.
# Usage: bench/startup.sh [runs]   (builds the release preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
runs="${1:-15}"

ensure_packages
build_preset release >/dev/null
web_engine_environment
start_virtual_display

timer=build/release/bench/launch_timer
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
times=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$times"' EXIT
time_each() {
  "$timer" "[娱乐][岚+] Lan +   公会 客户端" build/release/lanqi-client >>"$times/client"
  "$timer" "bare window" build/release/bench/bare_window >>"$times/bare"
  "$timer" "bare window" build/release/bench/bare_window --with-text >>"$times/text"
}
time_each  # one warm-up round fills the file cache
rm -f "$times"/*
for _ in $(seq "$runs"); do time_each; done

# Each file holds one line per run: mapped, first frame.
median_of() { awk -v c="$1" '{print $c}' "$2" | median; }
ratio() { awk -v c="$1" -v b="$2" 'BEGIN {printf "%.2f", c / b}'; }

for what in 2:first\ painted\ frame 1:window\ mapped; do
  c="${what%%:*}"
  client=$(median_of "$c" "$times/client")
  bare=$(median_of "$c" "$times/bare")
  text=$(median_of "$c" "$times/text")
  echo "start to launcher, ${what#*:} (median of ${runs}):"
  echo "  client ${client} ms; bare Qt window ${bare} ms; bare window with a CJK button and label ${text} ms"
  echo "  ratio to the bare window $(ratio "$client" "$bare") (goal for the first frame: at most 1.3)"
  echo "  ratio to the bare window with text $(ratio "$client" "$text") (goal for the first frame: at most 1.2)"
done

windows=build/debug/windows-build
if [ -x "$windows/lanqi-client.exe" ] && [ -x "$windows/bare_window.exe" ]; then
  export WINEPREFIX="$PWD/$windows/wineprefix" WINEDEBUG=-all
  [ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true
  # One wine server for all the runs, so that each times the program's start and not wine's.
  wineserver -p
  trap 'wineserver -k 2>/dev/null || true; stop_virtual_display; rm -rf "$times"' EXIT
  time_under_wine() {
    "$timer" "[娱乐][岚+] Lan +   公会 客户端" wine "$windows/lanqi-client.exe" >>"$times/wine-client"
    "$timer" "bare window" wine "$windows/bare_window.exe" >>"$times/wine-bare"
  }
  time_under_wine  # the warm-up round
  rm -f "$times"/wine-*
  for _ in $(seq "$runs"); do time_under_wine; done
  for what in 2:first\ painted\ frame 1:window\ mapped; do
    c="${what%%:*}"
    client=$(median_of "$c" "$times/wine-client")
    bare=$(median_of "$c" "$times/wine-bare")
    echo "Windows build under wine, start to launcher, ${what#*:} (median of ${runs}):"
    echo "  client ${client} ms; bare Qt window ${bare} ms; ratio $(ratio "$client" "$bare") (goal for the first frame: at most 1.3)"
  done
fi

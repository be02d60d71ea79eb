#!/usr/bin/env bash
# MainWindow opened from the launcher's enter button with its ten browser boxes on local pages
# from five local sites: milliseconds from the click to MainWindow's created event, to the window
# on screen (its welcome box answered at once) and to every page loaded, and the peak memory of
# the whole process tree; beside it ten bare QWebEngineViews on the same pages (time from their
# start). Medians of the runs. Then the idle CPU of the open window, marquee and animation running:
# the CPU time of the whole process tree over twenty seconds, from five seconds after the last page.
# Usage: bench/main_window.sh [runs]   (builds the release preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
runs="${1:-5}"

PACKAGES+=(curl python3)
ensure_packages
build_preset release >/dev/null
web_engine_environment
start_virtual_display
source bench/local_pages.sh
serve_local_pages
cleanup() {
  stop_local_pages
  stop_virtual_display
}
trap cleanup EXIT

export LD_LIBRARY_PATH="$PWD/build/release${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
read -r created welcome shown loaded client_kb < <(measure build/release/bench/main_window_open "${addresses[@]}")
read -r bare_ms bare_kb < <(measure build/release/bench/web_boxes_bare "${addresses[@]}")
echo "MainWindow from the enter button, ten browser boxes on local pages (median of ${runs}):"
echo "  created event ${created} ms, welcome box on screen ${welcome} ms (answered at once),"
echo "  window shown ${shown} ms, every page loaded ${loaded} ms"
echo "  peak memory of the process tree $(mb "$client_kb") MB"
echo "  ten bare QWebEngineViews: every page loaded ${bare_ms} ms from start, peak $(mb "$bare_kb") MB"
echo "  ratios to the bare views: loaded $(ratio "$loaded" "$bare_ms"), memory $(ratio "$client_kb" "$bare_kb")"

# CPU ticks (user and system) of a process and all its descendants.
tree_ticks() {
  local pids=("$1") all=() pid
  while [ ${#pids[@]} -gt 0 ]; do
    all+=("${pids[@]}")
    mapfile -t pids < <(for pid in "${pids[@]}"; do pgrep -P "$pid" || true; done)
  done
  for pid in "${all[@]}"; do cut -d' ' -f14,15 "/proc/$pid/stat" 2>/dev/null || true; done |
    awk '{s += $1 + $2} END {print s + 0}'
}
idle=$(mktemp)
build/release/bench/main_window_open --stay=30 "${addresses[@]}" >"$idle" &
pid=$!
for _ in $(seq 200); do [ -s "$idle" ] && break; sleep 0.1; done
sleep 5
before=$(tree_ticks "$pid")
sleep 20
after=$(tree_ticks "$pid")
wait "$pid" || true
rm -f "$idle"
hz=$(getconf CLK_TCK)
echo "  idle CPU of the open window over 20 s: $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / 20}') % of one core (goal: below 1 %)"

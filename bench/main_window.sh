#!/usr/bin/env bash
# MainWindow opened from the launcher's enter button with its ten browser boxes on local pages
# from five local sites: milliseconds from the click to MainWindow's created event, to the window
# on screen (its welcome box answered at once) and to every page loaded, and the peak memory of
# the whole process tree; beside it a bare program that creates ten QWebEngineViews on the same
# pages (time from their creation to their window shown, and memory). Medians of the runs. Then
# the idle CPU of the open window, marquee and animation running, over twenty seconds from five
# seconds after the last page, the share of each part (left out in turn), and the floor: the same
# repaints in a bare Qt window.
# Usage: bench/main_window.sh [runs]   (builds the release preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
runs="${1:-5}"

source bench/local_pages.sh
start_web_bench
read -r created welcome shown loaded client_kb _ < <(measure build/release/bench/main_window_open "${addresses[@]}")
read -r bare_ms bare_shown bare_kb _ < <(measure build/release/bench/web_boxes_bare "${addresses[@]}")
echo "MainWindow from the enter button, ten browser boxes on local pages (median of ${runs}):"
echo "  created event ${created} ms, welcome box on screen ${welcome} ms (answered at once),"
echo "  window shown ${shown} ms, every page loaded ${loaded} ms"
echo "  peak memory of the process tree $(mb "$client_kb") MB"
echo "  ten bare QWebEngineViews on the same pages: window shown ${bare_shown} ms after their creation,"
echo "  every page loaded ${bare_ms} ms from start, peak $(mb "$bare_kb") MB"
echo "  ratio of shown (enter click / creation of the bare views): $(ratio "$shown" "$bare_shown") (goal: at most 0.75)"
echo "  ratio of peak memory: $(ratio "$client_kb" "$bare_kb") (goal: at most 1.1)"

# CPU of a process tree in percent of one core over the twenty seconds from five seconds on.
cpu_from_five_seconds() {
  local before after
  sleep 5
  before=$(tree_cpu_ns "$1")
  sleep 20
  after=$(tree_cpu_ns "$1")
  awk -v ns=$((after - before)) 'BEGIN {printf "%.2f", 100 * ns / 1e9 / 20}'
}
# Idle CPU of the open window, from five seconds after the last page; arguments go to
# main_window_open before the addresses.
idle_cpu() {
  local out pid
  out=$(mktemp)
  build/release/bench/main_window_open --stay=30 "$@" "${addresses[@]}" >"$out" &
  pid=$!
  for _ in $(seq 200); do [ -s "$out" ] && break; sleep 0.1; done
  cpu_from_five_seconds "$pid"
  wait "$pid" || true
  rm -f "$out"
}
# The same in a bare Qt window that repaints only what the main window repaints while it stands:
# what the marquee's and the banner's schedules cost before any of the client's own work.
bare_idle_cpu() {
  local pid
  build/release/bench/bare_repaints &
  pid=$!
  cpu_from_five_seconds "$pid"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
all=$(idle_cpu)
no_marquee=$(idle_cpu --without=marquee)
no_animation=$(idle_cpu --without=animation)
no_web=$(idle_cpu --without=web)
share() { awk -v a="$1" -v b="$2" 'BEGIN {d = a - b; if (d < 0) d = 0; printf "%.2f", d}'; }
echo "  idle CPU of the open window: ${all} % of one core (goal: at most 0.3 %); the parts' shares:"
echo "    marquee $(share "$all" "$no_marquee") %, animation $(share "$all" "$no_animation") %, browser boxes on local pages $(share "$all" "$no_web") %"
echo "  the same repaints (marquee and banner) in a bare Qt window of the main window's size: $(bare_idle_cpu) %"

#!/usr/bin/env bash
# Ten browser boxes at once on local pages from five local sites (127.0.0.1 to 127.0.0.5), as the
# main window loads them: the client's window and browser box kind against ten bare
# QWebEngineViews; the client with the process model it chooses (--process-per-site) and with
# Chromium's default (--process-per-site-instance). Prints the
# median time until every page has loaded and the median peak memory (summed RSS) of the whole
# process tree, and the ratios to the bare program.
# Usage: bench/web_boxes.sh [runs]   (builds the release preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
runs="${1:-5}"

PACKAGES+=(curl python3)
ensure_packages
build_preset release >/dev/null
web_engine_environment
start_virtual_display
pages=$(mktemp -d)
servers=()
cleanup() {
  kill "${servers[@]}" 2>/dev/null || true
  rm -rf "$pages"
  stop_virtual_display
}
trap cleanup EXIT

# Pages of some weight: text, a table and a styled block, as a guild's pages would have.
for i in $(seq 0 9); do
  {
    echo "<!doctype html><meta charset=utf-8><title>页面 $i</title><style>td{border:1px solid #ccc}</style>"
    echo "<h1>岚栖公会 第 $i 页</h1><table>"
    for r in $(seq 40); do echo "<tr><td>主播 $r</td><td>频道 $((i * 100 + r))</td><td>欢迎加入</td></tr>"; done
    echo "</table><div style='width:300px;height:200px;background:linear-gradient(#f0f,#0ff)'></div>"
  } >"$pages/page$i.html"
done
port=$((20000 + RANDOM % 20000))
for host in 1 2 3 4 5; do
  python3 -m http.server "$port" --bind "127.0.0.$host" --directory "$pages" >/dev/null 2>&1 &
  servers+=($!)
done
for host in 1 2 3 4 5; do
  for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.$host:$port/page0.html" && break; sleep 0.1; done
done
addresses=()
for i in $(seq 0 9); do addresses+=("http://127.0.0.$((i % 5 + 1)):$port/page$i.html"); done

# Summed RSS in kB of a process and all its descendants.
tree_rss() {
  local pids=("$1") all=() pid
  while [ ${#pids[@]} -gt 0 ]; do
    all+=("${pids[@]}")
    mapfile -t pids < <(for pid in "${pids[@]}"; do pgrep -P "$pid" || true; done)
  done
  ps -o rss= -p "$(IFS=,; echo "${all[*]}")" 2>/dev/null | awk '{s += $1} END {print s + 0}'
}

# One run: prints "milliseconds peak-kB".
run_once() {
  local out
  out=$(mktemp)
  "$@" >"$out" &
  local pid=$! peak=0 rss
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(tree_rss "$pid")
    [ "$rss" -gt "$peak" ] && peak=$rss
    sleep 0.05
  done
  wait "$pid" || true
  echo "$(head -1 "$out") $peak"
  rm -f "$out"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
measure() {
  local results
  results=$(for _ in $(seq "$runs"); do run_once "$@"; done)
  echo "$(echo "$results" | cut -d' ' -f1 | median) $(echo "$results" | cut -d' ' -f2 | median)"
}

# The client loads the browser box library as the program does; here it lies in the build folder.
export LD_LIBRARY_PATH="$PWD/build/release${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
read -r bare_ms bare_kb < <(measure build/release/bench/web_boxes_bare "${addresses[@]}")
read -r client_ms client_kb < <(
  QTWEBENGINE_CHROMIUM_FLAGS="--process-per-site-instance" measure build/release/bench/web_boxes_client "${addresses[@]}")
read -r site_ms site_kb < <(measure build/release/bench/web_boxes_client "${addresses[@]}")
ratio() { awk -v c="$1" -v b="$2" 'BEGIN {printf "%.2f", c / b}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.0f", k / 1024}'; }
echo "ten browser boxes on local pages from five sites (median of ${runs}):"
echo "  bare QWebEngineViews:          ${bare_ms} ms, peak $(mb "$bare_kb") MB"
echo "  client, default process model: ${client_ms} ms, peak $(mb "$client_kb") MB (time $(ratio "$client_ms" "$bare_ms"), memory $(ratio "$client_kb" "$bare_kb"))"
echo "  client as shipped, per site:   ${site_ms} ms, peak $(mb "$site_kb") MB (time $(ratio "$site_ms" "$bare_ms"), memory $(ratio "$site_kb" "$bare_kb"))"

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

source bench/local_pages.sh
start_web_bench
read -r bare_ms _ bare_kb < <(measure build/release/bench/web_boxes_bare "${addresses[@]}")
read -r client_ms _ client_kb < <(
  QTWEBENGINE_CHROMIUM_FLAGS="--process-per-site-instance" measure build/release/bench/web_boxes_client "${addresses[@]}")
read -r site_ms _ site_kb < <(measure build/release/bench/web_boxes_client "${addresses[@]}")
echo "ten browser boxes on local pages from five sites (median of ${runs}):"
echo "  bare QWebEngineViews:          ${bare_ms} ms, peak $(mb "$bare_kb") MB"
echo "  client, default process model: ${client_ms} ms, peak $(mb "$client_kb") MB (time $(ratio "$client_ms" "$bare_ms"), memory $(ratio "$client_kb" "$bare_kb"))"
echo "  client as shipped, per site:   ${site_ms} ms, peak $(mb "$site_kb") MB (time $(ratio "$site_ms" "$bare_ms"), memory $(ratio "$site_kb" "$bare_kb"))"

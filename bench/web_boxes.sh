#!/usr/bin/env bash
# Ten browser boxes at once on local pages from five local sites (127.0.0.1 to 127.0.0.5), as the
# main window loads them: the client's window and browser box kind against ten bare
# QWebEngineViews (Chromium's default process model, a renderer per box) in the same run; the
# client as shipped (one renderer per site) and, for comparison, with per site alone (which puts
# every site into one shared renderer). Prints the median time until every page has loaded, the
# median peak memory (summed RSS) of the whole process tree with its ratio to the bare program,
# and the renderers at that peak with their memory each.
# Usage: bench/web_boxes.sh [runs]   (builds the release preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
runs="${1:-5}"

source bench/local_pages.sh
start_web_bench
read -r bare_ms _ bare_kb bare_renderers bare_renderer_kb < <(measure build/release/bench/web_boxes_bare "${addresses[@]}")
read -r site_ms _ site_kb site_renderers site_renderer_kb < <(measure build/release/bench/web_boxes_client "${addresses[@]}")
read -r shared_ms _ shared_kb shared_renderers shared_renderer_kb < <(
  QTWEBENGINE_CHROMIUM_FLAGS="--process-per-site" measure build/release/bench/web_boxes_client "${addresses[@]}")
per_renderer() { awk -v k="$1" -v n="$2" 'BEGIN {printf "%.0f", (n > 0) ? k / n / 1024 : 0}'; }
echo "ten browser boxes on local pages from five sites (median of ${runs}):"
echo "  bare QWebEngineViews:            ${bare_ms} ms, peak $(mb "$bare_kb") MB, ${bare_renderers} renderers of $(per_renderer "$bare_renderer_kb" "$bare_renderers") MB"
echo "  client as shipped, one per site: ${site_ms} ms, peak $(mb "$site_kb") MB, ${site_renderers} renderers of $(per_renderer "$site_renderer_kb" "$site_renderers") MB (time $(ratio "$site_ms" "$bare_ms"), memory $(ratio "$site_kb" "$bare_kb"))"
echo "  client, per site alone (shared): ${shared_ms} ms, peak $(mb "$shared_kb") MB, ${shared_renderers} renderers of $(per_renderer "$shared_renderer_kb" "$shared_renderers") MB (time $(ratio "$shared_ms" "$bare_ms"), memory $(ratio "$shared_kb" "$bare_kb"))"

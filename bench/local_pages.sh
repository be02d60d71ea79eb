# Shared by the benchmark scripts that load web pages: ten local pages of some weight served from
# five local sites (127.0.0.1 to 127.0.0.5), and timing with the peak memory of a process tree.
# Sourced from the repository's top folder, after scripts/common.sh.

# Installs what is missing, builds the release preset, starts a virtual display and the pages'
# servers (setting "addresses" to the ten pages), and stops them all when the script ends.
start_web_bench() {
  PACKAGES+=(curl python3)
  ensure_packages
  build_preset release >/dev/null
  web_engine_environment
  start_virtual_display
  serve_local_pages
  trap 'stop_local_pages; stop_virtual_display' EXIT
  # The client finds the browser box library as the program does; here it lies in the build folder.
  export LD_LIBRARY_PATH="$PWD/build/release${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
}


serve_local_pages() {
  LOCAL_PAGES=$(mktemp -d)
  LOCAL_SERVERS=()
  # Text, a table and a styled block, as a guild's pages would have.
  for i in $(seq 0 9); do
    {
      echo "<!doctype html><meta charset=utf-8><title>页面 $i</title><style>td{border:1px solid #ccc}</style>"
      echo "<h1>岚栖公会 第 $i 页</h1><table>"
      for r in $(seq 40); do echo "<tr><td>主播 $r</td><td>频道 $((i * 100 + r))</td><td>欢迎加入</td></tr>"; done
      echo "</table><div style='width:300px;height:200px;background:linear-gradient(#f0f,#0ff)'></div>"
    } >"$LOCAL_PAGES/page$i.html"
  done
  local port=$((20000 + RANDOM % 20000)) host
  for host in 1 2 3 4 5; do
    python3 -m http.server "$port" --bind "127.0.0.$host" --directory "$LOCAL_PAGES" >/dev/null 2>&1 &
    LOCAL_SERVERS+=($!)
  done
  for host in 1 2 3 4 5; do
    for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.$host:$port/page0.html" && break; sleep 0.1; done
  done
  addresses=()
  for i in $(seq 0 9); do addresses+=("http://127.0.0.$((i % 5 + 1)):$port/page$i.html"); done
}

stop_local_pages() {
  kill "${LOCAL_SERVERS[@]}" 2>/dev/null || true
  rm -rf "${LOCAL_PAGES:-}"
}

# A process and all its descendants, one per line.
tree_pids() {
  local pids=("$1") pid
  while [ ${#pids[@]} -gt 0 ]; do
    printf '%s\n' "${pids[@]}"
    mapfile -t pids < <(for pid in "${pids[@]}"; do pgrep -P "$pid" || true; done)
  done
}

# Summed RSS in kB of a process and all its descendants.
tree_rss() {
  ps -o rss= -p "$(tree_pids "$1" | paste -sd,)" 2>/dev/null | awk '{s += $1} END {print s + 0}'
}

# CPU time in nanoseconds of a process and all its descendants, every thread, from the scheduler's
# own account: the user and system times of /proc/PID/stat are counted in whole clock ticks, by
# sampling, too coarse for a program that wakes for a millisecond now and then.
tree_cpu_ns() {
  local pid
  for pid in $(tree_pids "$1"); do cat /proc/"$pid"/task/*/schedstat 2>/dev/null || true; done |
    awk '{s += $1} END {printf "%.0f\n", s}'
}

# The renderers among a process and its descendants, and their summed RSS in kB: the engine's
# processes that its zygote forked.
tree_renderers() {
  ps -o pid=,ppid=,rss=,comm= -p "$(tree_pids "$1" | paste -sd,)" 2>/dev/null |
    awk '{parent[$1] = $2; rss[$1] = $3; name[$1] = $4}
         END {for (p in parent) if (name[p] ~ /^QtWebEngine/ && name[parent[p]] ~ /^QtWebEngine/) {n++; kb += rss[p]}
              print n + 0, kb + 0}'
}

# One run of a program that prints one line of figures: prints that line, the peak kB of the
# whole tree, and the most renderers seen at once with their kB at their own peak.
run_once() {
  local out
  out=$(mktemp)
  "$@" >"$out" &
  local pid=$! peak=0 rss renderers=0 renderers_kb=0 count kb
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(tree_rss "$pid")
    [ "$rss" -gt "$peak" ] && peak=$rss
    read -r count kb < <(tree_renderers "$pid")
    if [ "${kb:-0}" -gt "$renderers_kb" ]; then
      renderers=$count
      renderers_kb=$kb
    fi
    sleep 0.05
  done
  wait "$pid" || true
  echo "$(head -1 "$out") $peak $renderers $renderers_kb"
  rm -f "$out"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# Runs a program "runs" times; prints the median of each column of its figures and of the peak.
measure() {
  local results columns c line=()
  results=$(for _ in $(seq "$runs"); do run_once "$@"; done)
  columns=$(echo "$results" | head -1 | wc -w)
  for c in $(seq "$columns"); do line+=("$(echo "$results" | cut -d' ' -f"$c" | median)"); done
  echo "${line[*]}"
}

ratio() { awk -v c="$1" -v b="$2" 'BEGIN {printf "%.2f", c / b}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.0f", k / 1024}'; }

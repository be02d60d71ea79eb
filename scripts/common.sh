# Shared by scripts/run, scripts/test and the benchmark scripts: packages, build, a virtual display.

PACKAGES=(
  g++ cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-webengine-dev libgl-dev libx11-dev libxdamage-dev
  libfontconfig-dev libjpeg-dev libpng-dev zlib1g-dev publicsuffix
  libgtest-dev libgmock-dev libbenchmark-dev libgif-dev
  xvfb openbox xdotool x11-utils imagemagick fonts-noto-cjk fonts-arphic-uming fonts-arphic-ukai
  dbus at-spi2-core python3-pyatspi
  dpkg-dev file lintian desktop-file-utils appstream python3 ca-certificates
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 nsis
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    if [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Chromium refuses to run as root with its sandbox; only then is it turned off.
web_engine_environment() {
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
}

build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

# How long to wait for what a first run on a new machine may be slow to bring (font caches being
# built, two cores busy): a window manager, a window, an answer.
E2E_WAIT_SECONDS=${E2E_WAIT_SECONDS:-120}

# Starts Xvfb on a free display (SCREEN_SIZE, 1280x800 unless set) with a window manager; sets
# DISPLAY and XVFB_PID, OPENBOX_PID. Fails, saying why, when either does not start: nothing that
# needs windows activated may go on without its window manager.
start_virtual_display() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE:-1280x800}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number=""
  read -r -t "$E2E_WAIT_SECONDS" number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    echo "Xvfb did not start within $E2E_WAIT_SECONDS s" >&2
    return 1
  fi
  export DISPLAY=":$number"
  # Openbox runs its startup command once it manages the screen; it then says on the root window
  # that it can activate windows.
  local started
  started=$(mktemp -u)
  openbox --startup "touch $started" >/dev/null 2>&1 &
  OPENBOX_PID=$!
  local deadline=$((SECONDS + E2E_WAIT_SECONDS))
  until [ -e "$started" ] && xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_ACTIVE_WINDOW'; do
    if ! kill -0 "$OPENBOX_PID" 2>/dev/null; then
      echo "the window manager (openbox) ended before it took the screen" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "the window manager (openbox) did not take the screen within $E2E_WAIT_SECONDS s" >&2
      return 1
    fi
    sleep 0.1
  done
  rm -f "$started"
}

# A desktop session has its runtime folder, private to the user; without it Qt says so on standard
# error. One of our own for a session that has none.
ensure_runtime_folder() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 0700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    OWN_RUNTIME_DIR="$XDG_RUNTIME_DIR"
  fi
}

stop_virtual_display() {
  kill "${OPENBOX_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true
  wait "${OPENBOX_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true
  if [ -n "${OWN_RUNTIME_DIR:-}" ]; then rm -rf "$OWN_RUNTIME_DIR"; fi
}

# Waits for a visible window with exactly this title; prints its id.
wait_for_window() {
  local title="$1"
  local pattern deadline=$((SECONDS + E2E_WAIT_SECONDS))
  pattern="^$(printf '%s' "$title" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
  while [ "$SECONDS" -lt "$deadline" ]; do
    local id
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.05
  done
  return 1
}

# Waits until no visible window has a title that matches the pattern (xdotool's); fails if one
# still has.
wait_for_window_gone() {
  local deadline=$((SECONDS + E2E_WAIT_SECONDS))
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# For the end-to-end scripts: a virtual display with the client on it (client_pid), the launcher
# found by its title (launcher), and a folder for screenshots (artefacts, below e2e-artefacts, or
# e2e-artefacts/windows for the Windows build). The Windows build runs under wine, in the private
# prefix beside it; wine's exit code is the program's.
start_client_e2e() {
  local client="$1"
  case "$client" in
    *.exe) under_wine=true artefacts="$PWD/e2e-artefacts/windows${2:+/$2}" ;;
    *) under_wine=false artefacts="$PWD/e2e-artefacts${2:+/$2}" ;;
  esac
  mkdir -p "$artefacts"
  web_engine_environment
  start_virtual_display
  trap stop_virtual_display EXIT
  ensure_runtime_folder
  if $under_wine; then
    export WINEPREFIX="$(cd "$(dirname "$client")" && pwd)/wineprefix" WINEDEBUG=-all
    trap 'wineserver -k 2>/dev/null || true; stop_virtual_display' EXIT
    wine "$client" 2>"$artefacts/stderr.txt" &
  else
    "$client" 2>"$artefacts/stderr.txt" &
  fi
  client_pid=$!
  launcher=$(wait_for_window "[娱乐][岚+] Lan +   公会 客户端") || { echo "launcher not found"; exit 1; }
  xdotool windowactivate --sync "$launcher"
}

# Succeeds when the window has the size it is designed with, its frame included: its client area
# with the frame that the window manager draws around it. Wine maps a window without its caption
# bar, which the window manager draws in its place: there the caption is wine's 23 pixels.
expect_outer_size() {
  local id="$1" width="$2" height="$3" name="$4" extents client caption=0
  client=$(xwininfo -id "$id" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
  if ${under_wine:-false}; then
    extents="0 0 0 0"
    caption=23
  else
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  fi
  read -r client_width client_height <<<"$client"
  read -r left right top bottom <<<"$extents"
  local outer="$((client_width + left + right))x$((client_height + top + bottom + caption))"
  echo "$name: client ${client_width}x${client_height}, outer $outer"
  [ "$outer" = "${width}x${height}" ] || { echo "$name is not ${width}x${height}"; return 1; }
}

# Waits for the box titled "系统提示" that must come before the window whose title matches the
# pattern (xdotool's), keeps its picture as <name>.png and presses Return on it.
answer_box_before() {
  local name="$1" pattern="$2" box
  box=$(wait_for_window "系统提示") || { echo "no box: $name"; exit 1; }
  sleep 0.3
  import -window "$box" "$artefacts/$name.png"
  if xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; then
    echo "the window came before its box: $name"
    exit 1
  fi
  xdotool windowactivate --sync "$box" key --clearmodifiers Return
}

# Succeeds when the client printed nothing on standard error but the engine's note that the scripts
# turned its sandbox off (as root only).
expect_quiet_stderr() {
  if grep -v -x 'Sandboxing disabled by user.' "$artefacts/stderr.txt"; then
    echo "the client printed the lines above on standard error"
    return 1
  fi
}

# Waits for the client to end; succeeds only on exit code 0.
expect_exit_zero() {
  local code deadline=$((SECONDS + E2E_WAIT_SECONDS))
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$client_pid" 2>/dev/null; do sleep 0.05; done
  set +e
  wait "$client_pid"
  code=$?
  set -e
  echo "exit code $code"
  [ "$code" -eq 0 ]
}


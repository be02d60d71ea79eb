#!/usr/bin/env bash
# The real executable on a 1280 x 1024 screen under desktop scales of 1.25, 1.5 and 2 (Qt's scale
# factor): the launcher and the main window open with their caption bars on the screen, centred
# where they fit. Screenshots are kept in e2e-artefacts/scaled-<scale>.
set -euo pipefail
client="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"
export SCREEN_SIZE=1280x1024
web_engine_environment
start_virtual_display
trap stop_virtual_display EXIT

# Fails unless the window's frame, caption bar included, starts on the screen.
expect_caption_on_screen() {
  local name="$1" window="$2" x y extents left top
  x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
  left=$(cut -d, -f1 <<<"$extents" | tr -d ' ')
  top=$(cut -d, -f3 <<<"$extents" | tr -d ' ')
  echo "$name: client at $x,$y, frame $left left and $top on top"
  if [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ]; then
    echo "$name: its caption bar is off the screen"
    exit 1
  fi
}

for scale in 1.25 1.5 2; do
  artefacts="$PWD/e2e-artefacts/scaled-$scale"
  mkdir -p "$artefacts"
  QT_SCALE_FACTOR=$scale "$client" 2>"$artefacts/stderr.txt" &
  client_pid=$!
  launcher=$(wait_for_window "[娱乐][岚+] Lan +   公会 客户端") || { echo "launcher not found"; exit 1; }
  xdotool windowactivate --sync "$launcher"
  sleep 0.5
  expect_caption_on_screen "launcher at $scale" "$launcher"
  import -window root "$artefacts/launcher.png"
  # The enter button, in the launcher's own pixels, which the scale makes larger.
  xdotool mousemove --window "$launcher" "$(awk "BEGIN { print int(288 * $scale) }")" "$(awk "BEGIN { print int(28 * $scale) }")" click 1
  answer_box_before "welcome" "^\[娱乐\]\[岚\+\] Lan \+   公会  客户端"
  main=$(wait_for_window "[娱乐][岚+] Lan +   公会  客户端 招收男女主播.联系QQ:3076549812") ||
    { echo "MainWindow not found at $scale"; exit 1; }
  sleep 2
  expect_caption_on_screen "main window at $scale" "$main"
  import -window root "$artefacts/main-window.png"
  xdotool windowactivate --sync "$main" key --clearmodifiers Escape
  box=$(wait_for_window "系统提示") || { echo "no exit question"; exit 1; }
  xdotool windowactivate --sync "$box" key --clearmodifiers Return
  expect_exit_zero
done

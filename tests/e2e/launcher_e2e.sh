#!/usr/bin/env bash
# The real executable under Xvfb with a window manager: find the launcher by its exact title, press
# Enter (the notice grows to "招收男女主播"), open the update window and close it with Esc, then Esc on
# the launcher, and expect exit code 0. Screenshots are kept in e2e-artefacts.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"
start_client_e2e "$1"
window="$launcher"
sleep 0.3

# Where the longer notice's extra characters appear: right of "招收主播" inside the notice label.
notice_tail() { import -window "$window" -crop 20x14+66+65 +repage "$1" && convert "$1" -format '%k' info:; }
before=$(notice_tail "$artefacts/notice-before.png")
import -window "$window" "$artefacts/launcher-before.png"

xdotool key --clearmodifiers Return
sleep 0.3
after=$(notice_tail "$artefacts/notice-after.png")
import -window "$window" "$artefacts/launcher-after-enter.png"
echo "colours in the notice's tail: before $before, after $after"
[ "$before" -eq 1 ] || { echo "the notice's tail was not empty before Enter"; exit 1; }
[ "$after" -gt 1 ] || { echo "Enter did not lengthen the notice"; exit 1; }

# "检查更新": the greeting first, then the update window (its page may not load here: no network is
# needed, the window shows our own page then), Esc back to the launcher.
xdotool mousemove --window "$window" 30 124 click 1
answer_box_before update-greeting "^检查更新\$"
update=$(wait_for_window "检查更新") || { echo "no update window"; exit 1; }
sleep 2
import -window "$update" "$artefacts/update-window.png"
xdotool windowactivate --sync "$update" key --clearmodifiers Escape
wait_for_window_gone "^检查更新\$" || { echo "Esc did not close the update window"; exit 1; }
import -window "$window" "$artefacts/launcher-after-update.png"

xdotool windowactivate --sync "$window" key --clearmodifiers Escape
expect_exit_zero

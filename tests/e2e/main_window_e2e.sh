#!/usr/bin/env bash
# The real executable under Xvfb (or the Windows build under wine), a user's whole path: the
# launcher and MainWindow by their exact captions and sizes, the launcher's enter button, MainWindow's
# welcome box, then every page of every tab control picked by a click on its header (each pick must
# change what the window shows), a nickname from a typed suffix, the signature, the exit question
# (a click behind it changes nothing) answered No and then Yes, exit code 0 and nothing on standard
# error. Screenshots are kept in e2e-artefacts/main (e2e-artefacts/windows/main). Places are client
# coordinates of this layout with its fonts.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"
start_client_e2e "$1" main
expect_outer_size "$launcher" 368 283 launcher
import -window "$launcher" "$artefacts/launcher.png"
xdotool mousemove --window "$launcher" 288 28 click 1
# The welcome box comes before MainWindow.
answer_box_before welcome "^\[娱乐\]\[岚\+\] Lan \+   公会  客户端"
main=$(wait_for_window "[娱乐][岚+] Lan +   公会  客户端 招收男女主播.联系QQ:3076549812") ||
  { echo "MainWindow not found"; exit 1; }
xdotool windowactivate --sync "$main"
expect_outer_size "$main" 1014 620 MainWindow
sleep 2
import -window "$main" "$artefacts/opened.png"

previous="$artefacts/opened.png"
# pick <name> <x> <y>: clicks a header at the client point and keeps the window's picture.
pick() {
  xdotool mousemove --window "$main" "$2" "$3" click 1
  sleep 1.5
  xdotool mousemove --window "$main" 1000 4
  sleep 0.2
  import -window "$main" "$artefacts/$1.png"
  if [ "$(compare -metric AE "$previous" "$artefacts/$1.png" null: 2>&1 || true)" = "0" ]; then
    echo "picking $1 changed nothing"; exit 1
  fi
  previous="$artefacts/$1.png"
}

# 选择夹4 on page 主菜单, then 选择夹5 on its page 主页面.
pick 4-1-每日签到 128 20
pick 4-2-岚栖新闻 226 20
pick 4-3-视频中心 324 20
pick 4-4-官方网站 422 20
pick 4-0-主页面 40 20
pick 5-1-官方部落 128 389
pick 5-2-公会介绍 226 389
pick 5-3-广告推广 324 389
pick 5-0-主页面 40 389
# 选择夹1 along the bottom; 选择夹3 on page 关于软件.
pick 1-1-优秀主播 255 530
pick 1-2-辅助功能 460 530
pick 1-3-岚栖新闻 665 530
pick 1-4-关于软件 872 530
pick 3-1-更新日志 148 353
pick 3-2-软件介绍 246 353
pick 3-3-反馈意见 344 353
pick 3-4-官方网站 442 353
pick 3-5-广告推广 540 353
pick 3-0-系统更新 50 353
pick 1-0-主菜单 75 530

# answer <name> <keys...>: waits for the next message box, keeps its picture, sends the keys to it.
answer() {
  local name="$1" box
  shift
  box=$(wait_for_window "系统提示") || { echo "no box for $name"; exit 1; }
  sleep 0.3
  import -window "$box" "$artefacts/$name.png"
  xdotool windowactivate --sync "$box" key --clearmodifiers "$@"
  wait_for_window_gone "^系统提示\$" || { echo "the box for $name stayed"; exit 1; }
}

# The nickname and the signature on page 辅助功能.
pick 1-2-辅助功能-again 460 530
xdotool mousemove --window "$main" 200 124 click 1
xdotool type --delay 50 "MoChuan"
xdotool mousemove --window "$main" 224 160 click 1
answer nickname-box Return
xdotool mousemove --window "$main" 228 304 click 1
answer signature-box Return
sleep 0.3
import -window "$main" "$artefacts/tools-used.png"

# Esc asks "是否退出"; the box blocks the window behind it: a click on a header there changes
# nothing. No (the second button) keeps the window, Yes (the first) ends the program.
xdotool windowactivate --sync "$main" key --clearmodifiers Escape
wait_for_window "系统提示" >/dev/null || { echo "no exit question"; exit 1; }
sleep 0.3
headers() { import -window "$main" -crop 600x40+0+0 +repage "$artefacts/$1.png"; }
headers behind-box-before
xdotool mousemove --window "$main" 128 20 click 1
sleep 1.5
headers behind-box-after
if [ "$(compare -metric AE "$artefacts/behind-box-before.png" "$artefacts/behind-box-after.png" null: 2>&1 || true)" != "0" ]; then
  echo "a click behind the message box reached the window"; exit 1
fi
answer exit-question-no Tab Return
sleep 0.5
kill -0 "$client_pid" || { echo "No ended the program"; exit 1; }
xdotool search --onlyvisible --name "^\[娱乐\]\[岚\+\] Lan \+   公会  客户端" >/dev/null ||
  { echo "No closed MainWindow"; exit 1; }
xdotool windowactivate --sync "$main" key --clearmodifiers Escape
answer exit-question-yes Return
expect_exit_zero
expect_quiet_stderr

#!/usr/bin/env bash
# webview2_main_window.sh <folder>/lanqi-client.exe
# The Windows build's MainWindow under wine with its boxes on WebView2 through the real
# WebView2Loader.dll, which finds the stand-in engine where it is told a runtime is: every box
# shows its page, as the stand-in draws it (pale yellow), the runtime's user data goes under the
# user's local application data, and the program ends as usual. Screenshots and the engine's log
# are kept in e2e-artefacts/windows/webview2.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"
folder="$(cd "$(dirname "$1")" && pwd)"
log="$PWD/e2e-artefacts/windows/webview2/engine.txt"
mkdir -p "$(dirname "$log")"
rm -f "$log"
# Wine's drive Z: is the root folder.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
export WEBVIEW2_BROWSER_EXECUTABLE_FOLDER="$(windows_path "$folder/stand-in-runtime")"
export GUILD_STAND_IN_ENGINE_LOG="$(windows_path "$log")"
start_client_e2e "$1" webview2
xdotool mousemove --window "$launcher" 288 28 click 1
answer_box_before welcome "^\[娱乐\]\[岚\+\] Lan \+   公会  客户端"
main=$(wait_for_window "[娱乐][岚+] Lan +   公会  客户端 招收男女主播.联系QQ:3076549812") ||
  { echo "MainWindow not found"; exit 1; }
xdotool windowactivate --sync "$main"
sleep 2
import -window "$main" "$artefacts/opened.png"

# The first page's boxes, drawn by the stand-in engine.
drawn=$(convert "$artefacts/opened.png" -fill black +opaque "rgb(255,244,214)" -fill white \
  -opaque "rgb(255,244,214)" -format "%[fx:int(mean*w*h)]" info:)
echo "pixels of the stand-in's pages: $drawn"
[ "$drawn" -gt 20000 ] || { echo "no box shows the stand-in engine's page"; exit 1; }
pages=$(grep -c '^page ' "$log" || true)
echo "pages shown: $pages"
[ "$pages" -eq 10 ] || { echo "not every box showed its page"; exit 1; }
grep -q '^data .*\\AppData\\Local\\lanqi-client\\WebView2$' "$log" ||
  { echo "the user data folder is not under the local application data:"; grep '^data' "$log"; exit 1; }

xdotool windowactivate --sync "$main" key --clearmodifiers Escape
box=$(wait_for_window "系统提示") || { echo "no exit question"; exit 1; }
sleep 0.3
xdotool windowactivate --sync "$box" key --clearmodifiers Return
expect_exit_zero
expect_quiet_stderr

#!/usr/bin/env bash
# Builds the Debian package of the build folder given, checks it as a desktop and Debian would
# (its contents, lintian, the desktop entry, the AppStream metainfo), unpacks it into a temporary
# folder and starts the unpacked executable: its launcher appears and Esc ends it with 0; a second
# run opens the main window, whose browser boxes load the engine through the unpacked library; as
# root, a third run with the engine's sandbox on opens the main window without the engine.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"

cmake --build "$build" --target package >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/lanqi-client_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no package $deb"; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/lanqi-client ./usr/lib/lanqi-client/libguild_web.so \
    ./usr/share/applications/lanqi-client.desktop ./usr/share/metainfo/cn.lanqi.client.metainfo.xml \
    ./usr/share/doc/lanqi-client/copyright ./usr/share/doc/lanqi-client/changelog.gz \
    ./usr/share/man/man1/lanqi-client.1.gz; do
  grep -qx "$path" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
for size in 16 24 32 48 64 128 256; do
  grep -qx "./usr/share/icons/hicolor/${size}x${size}/apps/lanqi-client.png" <<<"$contents" ||
    { echo "missing icon of $size pixels"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q 'fonts-noto-cjk' || { echo "the fonts are not dependencies"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "no library dependencies found"; exit 1; }

lintian --fail-on error "$deb"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/lanqi-client.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/cn.lanqi.client.metainfo.xml"

# The unpacked tree is where a user's system would have it, only elsewhere: the program must find
# its library beside itself, not in the build folder.
start_client_e2e "$unpacked/usr/bin/lanqi-client" package
xdotool windowactivate --sync "$launcher" key --clearmodifiers Escape
expect_exit_zero

"$unpacked/usr/bin/lanqi-client" 2>>"$artefacts/stderr.txt" &
client_pid=$!
launcher=$(wait_for_window "[娱乐][岚+] Lan +   公会 客户端") || { echo "launcher not found"; exit 1; }
xdotool mousemove --window "$launcher" 288 28 click 1
answer_box_before welcome "^\[娱乐\]\[岚\+\] Lan \+   公会  客户端"
deadline=$((SECONDS + E2E_WAIT_SECONDS))
until pgrep -P "$client_pid" -f QtWebEngineProcess >/dev/null || [ "$SECONDS" -ge "$deadline" ]; do
  sleep 0.1
done
if ! pgrep -P "$client_pid" -f QtWebEngineProcess >/dev/null; then
  echo "the main window's browser boxes started no engine: the unpacked library was not found"
  exit 1
fi
kill "$client_pid"
wait "$client_pid" 2>/dev/null || true

# Started by root as a desktop would start it, with the engine's sandbox on: the engine would end the
# whole program, so the browser boxes show our page instead, start no engine, and the program goes
# on and ends as usual.
if [ "$(id -u)" -eq 0 ]; then
  env -u QTWEBENGINE_DISABLE_SANDBOX "$unpacked/usr/bin/lanqi-client" 2>"$artefacts/root-stderr.txt" &
  client_pid=$!
  launcher=$(wait_for_window "[娱乐][岚+] Lan +   公会 客户端") || { echo "launcher not found as root"; exit 1; }
  xdotool mousemove --window "$launcher" 288 28 click 1
  answer_box_before root-welcome "^\[娱乐\]\[岚\+\] Lan \+   公会  客户端"
  main=$(wait_for_window "[娱乐][岚+] Lan +   公会  客户端 招收男女主播.联系QQ:3076549812") ||
    { echo "MainWindow not found as root"; exit 1; }
  sleep 3
  kill -0 "$client_pid" 2>/dev/null || { echo "as root, the program ended when the main window opened"; exit 1; }
  if pgrep -P "$client_pid" -f QtWebEngineProcess >/dev/null; then
    echo "as root with the sandbox on, the browser boxes started the engine"; exit 1
  fi
  import -window "$main" "$artefacts/root-main-window.png"
  xdotool windowactivate --sync "$main" key --clearmodifiers Escape
  box=$(wait_for_window "系统提示") || { echo "no exit question as root"; exit 1; }
  xdotool windowactivate --sync "$box" key --clearmodifiers Return
  expect_exit_zero
  if [ -s "$artefacts/root-stderr.txt" ]; then
    echo "as root, the client printed on standard error:"; cat "$artefacts/root-stderr.txt"; exit 1
  fi
fi

#!/usr/bin/env bash
# The Windows installer under wine, in a new private prefix beside it: a silent install puts the
# program into Program Files with a Start menu entry, a desktop shortcut and its uninstaller under
# Add/Remove Programs, with every DLL it imports that Windows lacks; the installed program opens the launcher; a silent uninstall leaves nothing
# behind (files, shortcuts, the uninstall key). Screenshots in e2e-artefacts/windows/installer.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"
setup="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
export WINEPREFIX="$(dirname "$setup")/installer-wineprefix" WINEDEBUG=-all LC_ALL=C.UTF-8
artefacts="$PWD/e2e-artefacts/windows/installer"
mkdir -p "$artefacts"
start_virtual_display
trap 'wineserver -k 2>/dev/null || true; stop_virtual_display' EXIT
rm -rf "$WINEPREFIX"
wineboot --init >/dev/null 2>&1 || true

name="岚栖公会客户端"
folder="$WINEPREFIX/drive_c/Program Files/$name"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk"
desktop="$WINEPREFIX/drive_c/users/Public/Desktop/$name.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LanqiClient'
# A value of the uninstall key as regedit exports it (wine's console would lose the Chinese):
# strings with their backslashes and quotes escaped, numbers as dword:<hex>.
value() {
  wine reg export "$key" 'C:\key.reg' /reg:64 /y >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/key.reg" | tr -d '\r' | sed -n "s/^\"$1\"=//p" |
    sed 's/^"\(.*\)"$/\1/; s/\\"/"/g; s/\\\\/\\/g; s/^dword:/0x/'
}
fail() { echo "$1"; exit 1; }

wine "$setup" /S
wineserver -w
for file in lanqi-client.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll libjpeg-62.dll \
  libpng16.dll zlib1.dll libstdc++-6.dll WebView2Loader.dll licenses/WebView2/LICENSE.txt \
  licenses/WebView2/NOTICE.txt uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
# Every DLL that the installed executables and DLLs import is installed beside them or is part of
# Windows: one that wine's system folder holds, or an API set (api-ms-win-*), which Windows' loader
# maps to its own DLLs.
system32="$WINEPREFIX/drive_c/windows/system32"
while IFS= read -r -d '' binary; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p' | grep -iv '^api-ms-win-'); do
    if [ -z "$(find "$folder" "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
      fail "${binary#"$folder"/} imports $dll, which is neither installed nor part of Windows"
    fi
  done
done < <(find "$folder" \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ -f "$start_menu" ] || fail "no Start menu entry"
[ -f "$desktop" ] || fail "no desktop shortcut"
echo "installed: $(du -sk "$folder" | cut -f1) KiB; registered size: $(($(value EstimatedSize))) KiB"
[ "$(value DisplayName)" = "$name" ] || fail "uninstall key: DisplayName is '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "1.0.1.1" ] || fail "uninstall key: DisplayVersion is '$(value DisplayVersion)'"
[ "$(value Publisher)" = "墨川工作室" ] || fail "uninstall key: Publisher is '$(value Publisher)'"
[ "$(value DisplayIcon)" = 'C:\Program Files\'"$name"'\lanqi-client.exe,0' ] || fail "uninstall key: DisplayIcon is '$(value DisplayIcon)'"
[ "$(value QuietUninstallString)" = '"C:\Program Files\'"$name"'\uninstall.exe" /S' ] ||
  fail "uninstall key: QuietUninstallString is '$(value QuietUninstallString)'"
[ "$(($(value EstimatedSize)))" -gt 10000 ] || fail "uninstall key: EstimatedSize is '$(value EstimatedSize)'"

# The installed program, started as its shortcut starts it, opens the launcher; Esc ends it.
(cd "$folder" && wine "$folder/lanqi-client.exe" 2>"$artefacts/stderr.txt") &
client_pid=$!
launcher=$(wait_for_window "[娱乐][岚+] Lan +   公会 客户端") || fail "the installed program opened no launcher"
xdotool windowactivate --sync "$launcher"
sleep 0.5
import -window "$launcher" "$artefacts/installed-launcher.png"
xdotool key --clearmodifiers Escape
expect_exit_zero

wine "$folder/uninstall.exe" /S
wineserver -w
[ ! -e "$folder" ] || fail "left behind: $(find "$folder" | tr '\n' ' ')"
[ ! -e "$start_menu" ] || fail "left behind: the Start menu entry"
[ ! -e "$desktop" ] || fail "left behind: the desktop shortcut"
if wine reg query "$key" /reg:64 >/dev/null 2>&1; then fail "left behind: the uninstall key"; fi
echo "uninstalled without a trace"

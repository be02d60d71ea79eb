#!/usr/bin/env bash
# Without a display, or with one that cannot be opened, the client says so in one sentence on
# standard error and ends with exit code 1, instead of the toolkit's abort.
set -uo pipefail
client="$1"
sentence='无法打开图形显示，客户端需要一个桌面才能运行。 No display could be opened: the client needs a desktop to run on.'
status=0
for display in none :999; do
  if [ "$display" = none ]; then
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$client" 2>&1 >/dev/null)
  else
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$client" 2>&1 >/dev/null)
  fi
  code=$?
  if [ "$code" -ne 1 ] || [ "$output" != "$sentence" ]; then
    echo "display $display: exit code $code, standard error:"
    echo "$output"
    status=1
  fi
done
exit $status

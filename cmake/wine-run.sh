#!/usr/bin/env bash
# wine-run.sh [prefix...] -- program.exe [argument...]
# Runs a program built for Windows under wine, finding the DLLs of the given folders (Qt and the
# libraries built for Windows, each with its bin) and of mingw-w64's runtime, in a wine prefix of
# the program's own beside those folders (WINEPREFIX, if set, is kept). The configure step runs
# the check of the guild's values with it.
set -euo pipefail
paths=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
while [ $# -gt 0 ] && [ "$1" != "--" ]; do paths+=("$1/bin"); shift; done
[ $# -gt 0 ] && shift
WINEPATH=$(IFS=';'; echo "${paths[*]}")
export WINEPATH WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lanqi-client/wineprefix}" WINEDEBUG=-all
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true
exec wine "$@"

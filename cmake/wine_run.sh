#!/usr/bin/env bash
# Runs a 64-bit Windows program under wine: the CMAKE_CROSSCOMPILING_EMULATOR
# of the mingw64 preset, so ctest runs the Windows tests through it.
#
#   wine_run.sh PROGRAM.exe [ARGUMENTS...]
#
# The wine prefix is the build's own, <build>/wine, made on first use. wine's
# server outlives the program and keeps open whatever it inherited, so the
# program's output goes to files and is copied out once the program has ended:
# a caller reading a pipe would otherwise wait for the server to exit.
set -uo pipefail

program=$1
shift
build=$(cd "$(dirname "$program")" && pwd)
while [[ ! -f $build/CMakeCache.txt ]]; do
  if [[ $build == / ]]; then
    echo "wine_run.sh: $program is not inside a build folder" >&2
    exit 2
  fi
  build=$(dirname "$build")
done

# The prefix is the build's own; programs that show windows get one of their
# own (ALGEBRA_WINE_PREFIX), as a prefix's desktop opens on the display of the
# program that starts it and stays there while its server runs.
export WINEPREFIX=${ALGEBRA_WINE_PREFIX:-$build/wine}
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install Mono or Gecko
wine=/usr/lib/wine/wine64

# The first caller makes the prefix while the others wait for it.
(
  flock 9
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init </dev/null >>"$build/wine-init.log" 2>&1
    # No window manager runs on the test displays: wine places and frames the
    # windows itself, and does not wait for a manager to withdraw a closed one.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >>"$build/wine-init.log" 2>&1
    /usr/lib/wine/wineserver -w </dev/null >/dev/null 2>&1
  fi
) 9>"$build/wine.lock"

output=$(mktemp "$build/wine-output.XXXXXX")
errors=$(mktemp "$build/wine-errors.XXXXXX")
"$wine" "$program" "$@" >"$output" 2>"$errors"
status=$?
cat "$output"
cat "$errors" >&2
rm -f "$output" "$errors"
exit $status

#!/usr/bin/env bash
# Runs a Windows program under wine: the CMAKE_CROSSCOMPILING_EMULATOR of the
# mingw64 and mingw32 presets, so ctest runs the Windows tests through it. A
# 64-bit program runs in a 64-bit prefix, a 32-bit one in a 32-bit Windows
# prefix (WINEARCH=win32), as on a 32-bit Windows. Where the kernel cannot run
# 32-bit programs, a 32-bit one is not run: the script says so in a line
# «SKIP: this kernel cannot run 32-bit programs …», which the tests of the
# mingw32 build take for a skip, and exits 77.
#
#   wine_run.sh PROGRAM.exe [ARGUMENTS...]
#   wine_run.sh --check PROGRAM.exe   (only whether it can run: 0, or 77 as above)
#
# The wine prefix is the build's own, <build>/wine, made on first use. wine's
# server outlives the program and keeps open whatever it inherited, so the
# program's output goes to files and is copied out once the program has ended:
# a caller reading a pipe would otherwise wait for the server to exit.
set -uo pipefail

check_only=false
if [[ $1 == --check ]]; then
  check_only=true
  shift
fi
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

# WINEDEBUG is -all unless ALGEBRA_WINEDEBUG names channels (err+all,
# +process, ...) to look into a failure with.
#
# The prefix is the build's own; programs that show windows get one of their
# own (ALGEBRA_WINE_PREFIX), as a prefix's desktop opens on the display of the
# program that starts it and stays there while its server runs.
export WINEPREFIX=${ALGEBRA_WINE_PREFIX:-$build/wine}
export WINEDEBUG=${ALGEBRA_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install Mono or Gecko

# The machine field of the program's PE header: 0x14c for x86, 0x8664 for x64.
pe_header=$(od -An -tu4 -j 60 -N 4 "$program" | tr -d ' ')
machine=$(od -An -tx2 -j $((pe_header + 4)) -N 2 "$program" | tr -d ' ')
if [[ $machine == 014c ]]; then
  if ! "$(dirname "$0")/kernel_runs_32bit.sh" "$build"; then
    echo "SKIP: this kernel cannot run 32-bit programs (IA32 emulation is off), so wine cannot run $program" >&2
    exit 77
  fi
  export WINEARCH=win32
  wine=/usr/lib/wine/wine
  if [[ ! -x $wine ]]; then
    echo "wine_run.sh: $wine is missing: scripts/setup installs wine32:i386" >&2
    exit 2
  fi
else
  export WINEARCH=win64
  wine=/usr/lib/wine/wine64
fi
if $check_only; then
  exit 0
fi

# The first caller makes the prefix while the others wait for it. The lock is
# the subshell's descriptor 9, which no wine process may inherit: wine's
# server and the programs that wineboot leaves running would hold the lock for
# as long as they live, and a prefix whose server outlived a killed test would
# keep every later caller waiting. A prefix counts as made once wineboot has
# finished and the server has saved it; one left half-made (its maker killed)
# is brought up to date by wineboot again.
(
  flock 9
  if [[ ! -f $WINEPREFIX/.made-by-wine-run ]]; then
    mkdir -p "$WINEPREFIX"
    {
      "$wine" wineboot --init
      # No window manager runs on the test displays: wine places and frames the
      # windows itself, and does not wait for a manager to withdraw a closed one.
      "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
      /usr/lib/wine/wineserver -w
    } </dev/null >>"$build/wine-init.log" 2>&1 9>&-
    touch "$WINEPREFIX/.made-by-wine-run"
  fi
) 9>"$build/wine.lock"

output=$(mktemp "$build/wine-output.XXXXXX")
errors=$(mktemp "$build/wine-errors.XXXXXX")
"$wine" "$program" "$@" >"$output" 2>"$errors"
status=$?
cat "$output"
cat "$errors" >&2
# A program that ended before its output was flushed (killed, or crashed with
# WINEDEBUG=-all) leaves nothing else to tell it by.
if [[ $status != 0 && ! -s $output && ! -s $errors ]]; then
  echo "wine_run.sh: $program ended with exit status $status and wrote nothing (ALGEBRA_WINEDEBUG=err+all shows wine's errors)" >&2
fi
rm -f "$output" "$errors"
exit $status

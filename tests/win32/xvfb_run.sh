#!/usr/bin/env bash
# Runs a command with DISPLAY set to a virtual X display of its own (Xvfb),
# which it ends afterwards: wine needs a display for any window.
#
#   xvfb_run.sh COMMAND [ARGUMENTS...]
set -uo pipefail

command -v Xvfb >/dev/null || { echo "Xvfb is missing; scripts/setup installs it" >&2; exit 1; }
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>"$work/xvfb.log" &
xvfb_pid=$!
# The prefix's server and desktop end with the display they opened on.
cleanup() {
  [[ -z ${ALGEBRA_WINE_PREFIX:-} ]] || WINEPREFIX=$ALGEBRA_WINE_PREFIX /usr/lib/wine/wineserver -k 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
  sleep 0.1
done
[[ -s $work/display ]] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
"$@"

#!/usr/bin/env bash
# Runs a command with DISPLAY set to a virtual X display of its own (Xvfb),
# which it ends afterwards, with the wine prefix's server and every program in
# it (ALGEBRA_WINE_PREFIX): wine needs a display for any window.
#
#   xvfb_run.sh COMMAND [ARGUMENTS...]
set -uo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=tests/x11_session.sh
source "$(dirname "$0")/../x11_session.sh"

for tool in Xvfb setpriv; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup installs it"
done

work=$(mktemp -d)
xvfb_pid='' command_pid=''
cleanup() {
  [[ -z $command_pid ]] || kill "$command_pid" 2>/dev/null
  # The prefix's server and desktop end with the display they opened on.
  [[ -z ${ALGEBRA_WINE_PREFIX:-} ]] || WINEPREFIX=$ALGEBRA_WINE_PREFIX /usr/lib/wine/wineserver -k 2>/dev/null
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Killed (by a test driver's time limit, say): the cleanup still runs.
trap 'exit 143' TERM INT HUP

start_xvfb
# Waited for in the background, so that a signal is taken at once.
"$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=''
exit "$status"

# shellcheck shell=bash
# Sourced by the tests that show windows: a virtual X display of their own.
#
#   start_xvfb [SCREEN]    SCREEN as Xvfb takes it, 1280x1024x24 by default
#
# Xvfb picks a free display and writes its number when it is ready. With
# -noreset it keeps running, with the root window's properties, when its first
# client leaves (which may be the launcher of the accessibility bus). Needs the
# caller's temporary folder in $work and its fail function; sets xvfb_pid, for
# the caller's cleanup to end, and exports DISPLAY.
# shellcheck disable=SC2154  # $work is the caller's
start_xvfb() {
  local screen=${1:-1280x1024x24}
  Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$work/display" </dev/null >/dev/null \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  [[ -s $work/display ]] || fail "Xvfb gave no display"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

# shellcheck shell=bash
# Sourced by the tests that show windows: a virtual X display of their own,
# the program's window on it, and the program's end.
#
#   start_xvfb [SCREEN]    starts Xvfb (SCREEN as Xvfb takes it, 1280x1024x24
#                          by default) and exports DISPLAY; sets xvfb_pid, for
#                          the caller's cleanup to end
#   find_window TITLE      prints the id of the visible window whose whole
#                          title is TITLE, waiting up to 20 s for it
#   expect_exit CODE       waits up to 10 s for the program $app_pid to end,
#                          checks its exit code, and clears app_pid
#
# They need the caller's temporary folder in $work, the program's output in
# $work/program.log, and the caller's fail function.
# shellcheck disable=SC2154  # $work and $app_pid are the caller's

# Xvfb picks a free display and writes its number when it is ready. With
# -noreset it keeps running, with the root window's properties, when its first
# client leaves (which may be the launcher of the accessibility bus).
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

find_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1 ||
    fail "no window titled «$1»; the program said: $(cat "$work/program.log")"
}

expect_exit() {
  local _
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program is still running"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=''
  [[ $code == "$1" ]] || fail "exit code $code, expected $1; the program said: $(cat "$work/program.log")"
}

# shellcheck shell=bash
# Sourced by the tests that show windows: a virtual X display of their own,
# the program's window on it, and the program's end.
#
#   start_session          makes the temporary folder $work and has the shell,
#                          when it exits or is killed (TERM, INT, HUP), end the
#                          program $app_pid, run the caller's session_cleanup
#                          if it has one, end Xvfb and remove $work
#   wait_until SECONDS WHAT COMMAND [ARGUMENTS...]
#                          runs COMMAND every 0.1 s until it succeeds; after
#                          SECONDS (scaled, below) fails with «gave up after N s
#                          waiting for WHAT» and the program's output
#   start_xvfb [SCREEN]    starts Xvfb (SCREEN as Xvfb takes it, 1280x1024x24
#                          by default) and exports DISPLAY; sets xvfb_pid, for
#                          the caller's cleanup to end
#   find_window TITLE      prints the id of the visible window whose whole
#                          title is TITLE, once there is one
#   expect_exit CODE       waits for the program $app_pid to end, checks its
#                          exit code, and clears app_pid
#
# Every wait polls its condition up to a deadline in seconds, generous for a
# busy machine; ALGEBRA_TEST_WAIT_SCALE, a positive factor (1 when unset),
# stretches them all, as it does those of the C++ tests (tests/wait.h).
#
# They need the program's output in $work/program.log and the caller's fail
# function.
# shellcheck disable=SC2154  # $work and $app_pid are the caller's

start_session() {
  work=$(mktemp -d)
  xvfb_pid='' app_pid=''
  trap end_session EXIT
  # Killed (by a test driver's time limit, say): the cleanup still runs.
  trap 'exit 143' TERM INT HUP
}

# Each step may fail, the program being gone already; none may end the
# cleanup early, or Xvfb outlives the test.
end_session() {
  [[ -z $app_pid ]] || kill "$app_pid" 2>/dev/null || true
  if declare -F session_cleanup >/dev/null; then session_cleanup || true; fi
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

# SECONDS times ALGEBRA_TEST_WAIT_SCALE, rounded up to a whole second.
scaled_seconds() {
  local scale=${ALGEBRA_TEST_WAIT_SCALE:-1}
  if ! [[ $scale =~ ^([0-9]+\.?[0-9]*|\.[0-9]+)$ ]] || ! awk -v s="$scale" 'BEGIN { exit !(s > 0) }'; then
    fail "ALGEBRA_TEST_WAIT_SCALE=$scale is not a positive number"
  fi
  awk -v base="$1" -v scale="$scale" 'BEGIN { s = base * scale; print (s == int(s)) ? s : int(s) + 1 }'
}

wait_until() {
  local seconds what=$2
  seconds=$(scaled_seconds "$1")
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS >= deadline)); then
      local said=''
      [[ -s $work/program.log ]] && said="; the program said: $(cat "$work/program.log")"
      fail "gave up after $seconds s waiting for $what$said"
    fi
    sleep 0.1
  done
}

# Xvfb picks a free display and writes its number when it is ready. With
# -noreset it keeps running, with the root window's properties, when its first
# client leaves (which may be the launcher of the accessibility bus). It ends
# with the shell that started it, should that shell be killed before its
# cleanup runs.
start_xvfb() {
  local screen=${1:-1280x1024x24}
  setpriv --pdeathsig TERM Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$work/display" \
    </dev/null >/dev/null 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_until 30 "Xvfb to give its display" xvfb_ready
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

xvfb_ready() {
  [[ -s $work/display ]] && return 0
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  return 1
}

find_window() {
  wait_until 60 "a window titled «$1»" window_titled "$1"
  echo "$found_window"
}

# Sets found_window to the first visible window titled $1.
window_titled() {
  found_window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
  [[ -n $found_window ]]
}

expect_exit() {
  wait_until 30 "the program to end" program_ended
  local code=0
  wait "$app_pid" || code=$?
  app_pid=''
  [[ $code == "$1" ]] || fail "exit code $code, expected $1; the program said: $(cat "$work/program.log")"
}

program_ended() {
  ! kill -0 "$app_pid" 2>/dev/null
}

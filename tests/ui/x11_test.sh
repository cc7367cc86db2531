#!/usr/bin/env bash
# Drives the real algebra-solver on a virtual X display (Xvfb) with xdotool, as
# a user would, and checks how the process ends.
#
#   close   the window's close box: exit code 0
#   cancel  a failed calculation, its dialog answered with Cancel (Tab, Space):
#           exit code 0
#   e2e     the quadratic equation solved (saves a screenshot of the window as
#           OUTPUT-DIR/algebra-solver-window.png), then «abc» in the first field,
#           the calculate button, the failure dialog found by its caption and
#           answered with Escape: exit code 0
#
# Usage: x11_test.sh SCENARIO PROGRAM CLOSE-WINDOW-TOOL OUTPUT-DIR
# Fails, rather than skips, when Xvfb, xdotool or import is missing: scripts/setup
# installs them.
set -euo pipefail

scenario=$1 program=$2 close_window=$3 output=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup installs it"
done

work=$(mktemp -d)
xvfb_pid='' app_pid=''
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb gave no display"
export DISPLAY=":$(head -n1 "$work/display")"

# Read only by a build with the sanitizers.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
app_pid=$!

# The id of the visible window whose whole title is $1.
find_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1 ||
    fail "no window titled «$1»; the program said: $(cat "$work/program.log")"
}

# Left click at a point of a window.
click() {
  xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# Waits for the program to end and checks its exit code.
expect_exit() {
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

# Points in the window, as laid out: the caption of the quadratic equation's
# tile, the first three fields and the calculate button.
window=$(find_window 'Сборник решений уравнений и неравенств')
tile=(60 270) edit1=(510 50) edit2=(510 82) edit3=(510 114) calculate=(348 310)

# A calculation that fails: «abc» in the first field of the quadratic equation.
fail_calculation() {
  click "$window" "${tile[@]}"
  click "$window" "${edit1[@]}"
  xdotool type --delay 20 abc
  click "$window" "${calculate[@]}"
}

case $scenario in
  close)
    "$close_window" "$window"
    expect_exit 0
    ;;
  cancel)
    fail_calculation
    dialog=$(find_window algebra-solver)
    xdotool windowfocus --sync "$dialog" key --delay 50 Tab space
    expect_exit 0
    ;;
  e2e)
    click "$window" "${tile[@]}"
    click "$window" "${edit1[@]}"
    xdotool type --delay 20 1
    click "$window" "${edit2[@]}"
    xdotool type --delay 20 -- -3
    click "$window" "${edit3[@]}"
    xdotool type --delay 20 2
    click "$window" "${calculate[@]}"
    sleep 1
    import -window "$window" "$output/algebra-solver-window.png"
    echo "screenshot: $output/algebra-solver-window.png"

    fail_calculation
    dialog=$(find_window algebra-solver)
    xdotool windowfocus --sync "$dialog" key Escape
    expect_exit 0
    ;;
  *)
    fail "no scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

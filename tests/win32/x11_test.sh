#!/usr/bin/env bash
# Drives the real algebra-solver.exe under wine on a virtual X display (Xvfb)
# with xdotool, as a user would, and checks how the process ends.
#
#   close   Alt+F4 on the main window: exit code 0
#   e2e     the quadratic equation solved (saves a screenshot of the window as
#           OUTPUT-DIR/main-window-windows.png), then «abc» in the first field,
#           the calculate button, the failure dialog answered with Escape:
#           exit code 0
#
# Usage: x11_test.sh SCENARIO WINE-RUN PROGRAM OUTPUT-DIR
# The client area lies at 467, 196 on the screen, whatever the frame.
set -euo pipefail

scenario=$1 wine_run=$2 program=$3 output=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=tests/x11_session.sh
source "$(dirname "$0")/../x11_session.sh"

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup installs it"
done

work=$(mktemp -d)
xvfb_pid='' app_pid=''
cleanup() {
  # Each step may fail, the program being gone already; none may end the
  # cleanup early, or Xvfb outlives the test.
  [[ -z $app_pid ]] || kill "$app_pid" 2>/dev/null || true
  # The prefix's server and desktop end with the display they opened on.
  [[ -z ${ALGEBRA_WINE_PREFIX:-} ]] || WINEPREFIX=$ALGEBRA_WINE_PREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb

"$wine_run" "$program" >"$work/program.log" 2>&1 &
app_pid=$!

# A point of the client area, on the screen.
left=467 top=196
at() {
  echo $((left + $1)) $((top + $2))
}
click() {
  xdotool mousemove --sync $(at "$1" "$2")
  sleep 0.2
  xdotool click 1
  sleep 0.3
}
type_text() {
  xdotool type --delay 30 -- "$1"
  sleep 0.2
}

# Waits until the pixel at a point of the client area is the button face of the
# window: the window is shown and painted.
wait_for_window() {
  for _ in $(seq 200); do
    local colour
    colour=$(import -window root -crop 1x1+$((left + 300))+$((top + 150)) txt:- 2>/dev/null | tail -n1 | awk '{print $3}')
    if [[ -n $colour && ! $colour =~ ^#0+$ ]]; then
      sleep 1  # wine takes X input for the window a moment after it is drawn
      return 0
    fi
    sleep 0.1
  done
  fail "the window did not appear; the program said: $(cat "$work/program.log")"
}

wait_for_window
case $scenario in
  close)
    click 300 150  # the empty centre column: the window has the keyboard
    xdotool key alt+F4
    expect_exit 0
    ;;
  e2e)
    click 60 270   # the caption of the quadratic equation's tile
    click 510 52   # Edit1
    type_text 1
    click 510 84   # Edit2
    type_text -3
    click 510 116  # Edit3
    type_text 2
    click 348 310  # Button7
    sleep 0.5
    # The window with its frame, as wine draws it without a window manager.
    import -window root -crop 710x370+$((left - 7))+$((top - 30)) "$output/main-window-windows.png"
    echo "screenshot: $output/main-window-windows.png"

    click 510 52
    type_text abc
    click 348 310
    sleep 1
    xdotool key Escape
    expect_exit 0
    ;;
  *)
    fail "no scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

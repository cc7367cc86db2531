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
set -euo pipefail

scenario=$1 wine_run=$2 program=$3 output=$4

fail() {
  echo "FAIL: $*" >&2
  # What the display shows, for the cause: the windows and the input focus.
  if [[ -n ${DISPLAY:-} ]]; then
    local id
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
      echo "  visible window $id «$(xdotool getwindowname "$id" 2>/dev/null)»" \
        "$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry:/ {print $2}')" >&2
    done
    echo "  input focus: $(xdotool getwindowfocus 2>/dev/null)" >&2
    import -window root "$output/failure-screen.png" 2>/dev/null && echo "  screen: $output/failure-screen.png" >&2
  fi
  exit 1
}
# shellcheck source=tests/x11_session.sh
source "$(dirname "$0")/../x11_session.sh"
# shellcheck source=tests/win32/wine_window.sh
source "$(dirname "$0")/wine_window.sh"

can_run

# The prefix's server and desktop end with the display they opened on.
session_cleanup() {
  [[ -z ${ALGEBRA_WINE_PREFIX:-} ]] || WINEPREFIX=$ALGEBRA_WINE_PREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
}
start_session

start_xvfb 1280x1024x24

"$wine_run" "$program" >"$work/program.log" 2>&1 &
app_pid=$!

# Edit1, at 472,40, is shown: its inside is white, where the window's
# background was.
first_field_shown() {
  [[ $(pixel 510 52) =~ ^#F+$ ]]
}

# The failure dialog is up, titled as the program (as is its owner window,
# which is a few pixels wide at most), and holds the X input focus. Wine gives
# the focus to the window that it activates, but not to one that X has not
# mapped yet, as a dialog may be on a busy machine: then the focus is given here.
dialog_takes_input() {
  focused_on algebra-solver && return 0
  local id
  for id in $(xdotool search --onlyvisible --name '^algebra-solver$' 2>/dev/null); do
    (($(width_of "$id") > 10)) && xdotool windowfocus "$id" 2>/dev/null
  done
  focused_on algebra-solver
}

# The result line, Label7 at 144,248, shows text: some of its pixels are dark.
result_shown() {
  import -window root -crop "400x22+$((left + 144))+$((top + 248))" "$work/result.png" 2>/dev/null &&
    [[ $(convert "$work/result.png" -colorspace gray -format '%[fx:minima < 0.5]' info:) == 1 ]]
}

wait_until 60 "the main window, painted and taking input" window_ready
case $scenario in
  close)
    click 300 150  # the empty centre column: the window has the keyboard
    xdotool key alt+F4
    expect_exit 0
    ;;
  e2e)
    click 60 270   # the caption of the quadratic equation's tile
    wait_until 30 "the fields of the quadratic equation" first_field_shown
    click 510 52   # Edit1
    type_text 1
    click 510 84   # Edit2
    type_text -3
    click 510 116  # Edit3
    type_text 2
    click 348 310  # Button7
    wait_until 30 "the answer on the result line" result_shown
    # The window with its frame, as wine draws it without a window manager.
    import -window root -crop 710x370+$((left - 7))+$((top - 30)) "$output/main-window-windows.png"
    echo "screenshot: $output/main-window-windows.png"

    click 510 52
    type_text abc
    click 348 310
    wait_until 30 "the failure dialog, taking input" dialog_takes_input
    xdotool key Escape
    expect_exit 0
    ;;
  *)
    fail "no scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

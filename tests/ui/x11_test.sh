#!/usr/bin/env bash
# Drives the real algebra-solver on a virtual X display (Xvfb) with xdotool, as
# a user would, and checks how the process ends.
#
#   close   the window's icon in its four sizes, then the window's close box:
#           exit code 0
#   cancel  a failed calculation, its dialog answered with Cancel (Tab, Space):
#           exit code 0
#   e2e     the quadratic equation solved (saves a screenshot of the window as
#           OUTPUT-DIR/algebra-solver-window.png), then «abc» in the first field,
#           the calculate button, the failure dialog found by its caption and
#           answered with Escape: exit code 0
#   arguments  started as «algebra-solver -platform offscreen -reverse
#           -qwindowgeometry 200x100+0+0»: the program takes no command line, so
#           its window still opens on the X display, in its own size and place,
#           and lays out text from left to right
#   scale2  on a screen of 192 dpi (Xft.dpi, as a desktop sets it): the whole
#           window at twice its size, 1392 x 670 pixels; the quadratic equation
#           solved, the screenshot saved as OUTPUT-DIR/algebra-solver-window-2x.png
#   accessibility  in a D-Bus session with the accessibility bus, the tree that
#           a screen reader reads over AT-SPI (accessibility_tree.py): the main
#           window at start, the answer told when it comes, the prompts and
#           fields of the quadratic equation, then the failure dialog of «abc»
#
# Usage: x11_test.sh SCENARIO PROGRAM CLOSE-WINDOW-TOOL OUTPUT-DIR
# Fails, rather than skips, when a tool it needs is missing: scripts/setup
# installs them.
set -euo pipefail

scenario=$1 program=$2 close_window=$3 output=$4
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=tests/x11_session.sh
source "$(dirname "$0")/../x11_session.sh"

tools=(Xvfb setpriv xdotool import convert xwininfo xprop)
case $scenario in
  accessibility) tools+=(dbus-run-session) ;;
esac
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup installs it"
done

# Debian's Python, which python3-gi and gir1.2-atspi-2.0 serve.
python=/usr/bin/python3
if [[ $scenario == accessibility ]]; then
  "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    fail "python3-gi or gir1.2-atspi-2.0 is missing; scripts/setup installs them"
  # The whole scenario in a session bus of its own, where the accessibility
  # bus is started on demand. Its socket goes in a runtime folder of the
  # session's own: without one it is ~/.cache/at-spi/bus for every session,
  # and two tests running side by side take each other's bus.
  if [[ -z ${ALGEBRA_X11_TEST_SESSION:-} ]]; then
    runtime=$(mktemp -d)
    ALGEBRA_X11_TEST_SESSION=$runtime XDG_RUNTIME_DIR=$runtime exec dbus-run-session -- bash "$0" "$@"
  fi
fi

session_cleanup() {
  [[ -z ${ALGEBRA_X11_TEST_SESSION:-} ]] || rm -rf "$ALGEBRA_X11_TEST_SESSION"
}
start_session

# At twice the scale the window lies at 934,392 and is 1392 x 670.
screen=1280x1024x24
[[ $scenario == scale2 ]] && screen=2560x1440x24
start_xvfb "$screen"

# Read only by a build with the sanitizers.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
arguments=()
scale=1
case $scenario in
  arguments) arguments=(-platform offscreen -reverse -qwindowgeometry 200x100+0+0) ;;
  scale2)
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
    scale=2
    ;;
  accessibility) export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ;;
esac
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" "${arguments[@]}" >"$work/program.log" 2>&1 &
app_pid=$!

# Left click at a point of a window, in the window's own pixels (at 96 dpi).
click() {
  xdotool mousemove --sync --window "$1" $(($2 * scale)) $(($3 * scale)) click 1
}

# Checks where the window lies on the screen: WIDTHxHEIGHT+X+Y, in screen pixels.
expect_geometry() {
  local found
  found=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h "+" x "+" y}')
  [[ $found == "$1" ]] || fail "the window is at $found, expected $1"
}

# Points in the window, as laid out: the caption of the quadratic equation's
# tile, the first three fields and the calculate button.
window=$(find_window 'Сборник решений уравнений и неравенств')
tile=(60 270) edit1=(510 50) edit2=(510 82) edit3=(510 114) calculate=(348 310)

# Whether the result line, Label7 at 144,248, shows text: some of its pixels
# are dark, where before the first answer it shows the window's background.
result_shown() {
  import -window "$window" -crop "$((400 * scale))x$((22 * scale))+$((144 * scale))+$((248 * scale))" \
    "$work/result.png" 2>/dev/null &&
    [[ $(convert "$work/result.png" -colorspace gray -format '%[fx:minima < 0.5]' info:) == 1 ]]
}

# The quadratic equation x^2 - 3x + 2 = 0 solved; a screenshot of the window
# saved as $1.
solve_quadratic() {
  click "$window" "${tile[@]}"
  click "$window" "${edit1[@]}"
  xdotool type --delay 20 1
  click "$window" "${edit2[@]}"
  xdotool type --delay 20 -- -3
  click "$window" "${edit3[@]}"
  xdotool type --delay 20 2
  click "$window" "${calculate[@]}"
  wait_until 30 "the answer on the result line" result_shown
  import -window "$window" "$1"
  echo "screenshot: $1"
}

# A calculation that fails: «abc» in the first field of the quadratic equation.
fail_calculation() {
  click "$window" "${tile[@]}"
  click "$window" "${edit1[@]}"
  xdotool type --delay 20 abc
  click "$window" "${calculate[@]}"
}

case $scenario in
  close)
    icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [[ $icons == 'Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) ' ]] ||
      fail "the window's icons: ${icons:-none}"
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
    solve_quadratic "$output/algebra-solver-window.png"
    fail_calculation
    dialog=$(find_window algebra-solver)
    xdotool windowfocus --sync "$dialog" key Escape
    expect_exit 0
    ;;
  arguments)
    expect_geometry 696x335+467+196
    import -window "$window" "$work/window.png"
    # The caption of the top left tile, Label8 at 11,8: from left to right its
    # lines begin at one left edge; from right to left they end at one right
    # edge, and its first and third lines, of different widths, begin apart.
    left_edge() {
      convert "$work/window.png" -crop "139x18+2+$1" +repage -colorspace gray -threshold 50% -negate -trim \
        -format '%X' info:
    }
    first=$(left_edge 10) third=$(left_edge 58)
    ((${first#+} - ${third#+} <= 3 && ${third#+} - ${first#+} <= 3)) ||
      fail "the lines of a tile's caption begin at $first and $third: laid out from right to left"
    "$close_window" "$window"
    expect_exit 0
    ;;
  scale2)
    expect_geometry 1392x670+934+392
    solve_quadratic "$output/algebra-solver-window-2x.png"
    "$close_window" "$window"
    expect_exit 0
    ;;
  accessibility)
    "$python" "$here/accessibility_tree.py" window || fail "the main window, over AT-SPI"
    "$python" "$here/accessibility_tree.py" answer >"$work/answer.log" 2>&1 &
    listener=$!
    wait_until 60 "the listener for the answer" grep -q listening "$work/answer.log"
    solve_quadratic "$work/window.png"
    wait "$listener" || fail "the answer, over AT-SPI: $(cat "$work/answer.log")"
    "$python" "$here/accessibility_tree.py" fields || fail "the prompts and fields, over AT-SPI"
    fail_calculation
    dialog=$(find_window algebra-solver)
    "$python" "$here/accessibility_tree.py" dialog || fail "the failure dialog, over AT-SPI"
    xdotool windowfocus --sync "$dialog" key Escape
    expect_exit 0
    ;;
  *)
    fail "no scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

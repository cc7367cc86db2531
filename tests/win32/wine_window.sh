# shellcheck shell=bash
# shellcheck disable=SC2154  # $wine_run and $program are the caller's
# Sourced by the tests that drive algebra-solver.exe under wine on a virtual X
# display (x11_session.sh's): the main window's client area on the screen, the
# mouse and keyboard on it, and what it shows.
#
#   click X Y           a left click at X,Y of the client area
#   type_text TEXT      types TEXT where the keyboard is
#   pixel X Y           the colour at X,Y of the client area, as #RRGGBB
#   focused_on TITLE    whether the X input focus is on a visible window titled
#                       TITLE that is more than a few pixels wide
#   width_of ID         the width of the X window ID
#   window_ready        the main window is painted and takes input
#   can_run             fails where a tool of these tests is missing; where
#                       wine cannot run $program (a 32-bit one on a kernel
#                       that cannot), exits as $wine_run --check does: a skip

# The client area lies at 467, 196 on the screen, whatever the frame.
left=467 top=196

click() {
  xdotool mousemove --sync $((left + $1)) $((top + $2)) click 1
}

type_text() {
  xdotool type --delay 30 -- "$1"
}

pixel() {
  import -window root -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- 2>/dev/null | tail -n1 | awk '{print $3}'
}

# The application's owner window, titled as the failure dialog, is a few pixels
# wide at most; wine gives a window the focus once it takes input.
focused_on() {
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
  [[ $(xdotool getwindowname "$focus" 2>/dev/null) == "$1" ]] && (($(width_of "$focus") > 10))
}

width_of() {
  xdotool getwindowgeometry "$1" 2>/dev/null | awk '/Geometry:/ {split($2, size, "x"); w = size[1]} END {print w + 0}'
}

# Painted: the empty centre column is no longer the black of the bare screen.
window_ready() {
  local colour
  colour=$(pixel 300 150)
  [[ -n $colour && $colour != '#000000' ]] && focused_on 'Сборник решений уравнений и неравенств'
}

can_run() {
  local tool
  for tool in Xvfb setpriv xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup installs it"
  done
  "$wine_run" --check "$program" || exit
}

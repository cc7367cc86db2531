#!/usr/bin/env bash
# The real algebra-solver.exe under wine on a virtual X display, in a dark
# high-contrast colour scheme without a visual style, as a user who needs one
# sets it: every face and text of the window and of the failure dialog must be
# painted in the scheme's colours, read from the screen.
#
# The scheme gives each system colour a colour of its own, none of them the
# light scheme's: a control that paints with a fixed colour, or with another
# system colour than its own, shows pixels that the scheme does not explain.
# The quadratic equation is chosen and solved, a field's text selected, then
# «abc» brings up the failure dialog, which Escape answers.
#
# Usage: colours_test.sh WINE-RUN COLOUR-SCHEME-EXE PROGRAM OUTPUT-DIR
# Saves the window as OUTPUT-DIR/main-window-windows-high-contrast.png.
set -euo pipefail

wine_run=$1 colour_scheme=$2 program=$3 output=$4

fail() {
  echo "FAIL: $*" >&2
  if [[ -n ${DISPLAY:-} ]]; then
    import -window root "$output/colours-failure-screen.png" 2>/dev/null &&
      echo "  screen: $output/colours-failure-screen.png" >&2
  fi
  exit 1
}
# shellcheck source=tests/x11_session.sh
source "$(dirname "$0")/../x11_session.sh"
# shellcheck source=tests/win32/wine_window.sh
source "$(dirname "$0")/wine_window.sh"

can_run
[[ -n ${ALGEBRA_WINE_PREFIX:-} ]] || fail "ALGEBRA_WINE_PREFIX must name the scheme's own wine prefix"

# The scheme, by the names of HKCU\Control Panel\Colors.
declare -A scheme=(
  [ButtonFace]=1A1040 [ButtonText]=FFE000
  [Window]=003020 [WindowText]=40FFFF
  [Hilight]=C00060 [HilightText]=F0C0FF [GrayText]=80A040
  [ButtonHilight]=FF8000 [ButtonLight]=8080FF [ButtonShadow]=2060C0 [ButtonDkShadow]=FF4040
  [WindowFrame]=00FF60
  [ActiveTitle]=500030 [GradientActiveTitle]=500030 [TitleText]=FFC0C0 [ActiveBorder]=305030
  [InactiveTitle]=303050 [GradientInactiveTitle]=303050 [InactiveTitleText]=A0A0C0 [InactiveBorder]=304030
  [Menu]=1A1040 [MenuText]=FFE000 [InfoWindow]=003020 [InfoText]=40FFFF
)
# The 3D edges of the fields, the push button and the tiles, as check takes them.
edges=(--also "${scheme[ButtonHilight]}" --also "${scheme[ButtonLight]}"
  --also "${scheme[ButtonShadow]}" --also "${scheme[ButtonDkShadow]}")

session_cleanup() {
  WINEPREFIX=$ALGEBRA_WINE_PREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
}
start_session
start_xvfb 1280x1024x24

settings=()
for name in "${!scheme[@]}"; do settings+=("$name=${scheme[$name]}"); done
"$wine_run" "$colour_scheme" "${settings[@]}" >"$work/program.log" 2>&1 ||
  fail "the colour scheme was not set: $(cat "$work/program.log")"

"$wine_run" "$program" >"$work/program.log" 2>&1 &
app_pid=$!

# The pixel at x,y shows another colour than the window's face, read at a point
# of the centre column that stays empty.
differs_from_face() {
  [[ $(pixel "$1" "$2") != "$(pixel 300 150)" ]]
}
# The result line, Label7 at 144,248, shows text: more than the face's colour.
result_shown() {
  import -window root -crop "400x22+$((left + 144))+$((top + 248))" "$work/result.png" 2>/dev/null &&
    (($(identify -format '%k' "$work/result.png") > 1))
}
# The failure dialog's window, more than a few pixels wide (its owner window,
# titled as it is, is not): sets dialog.
dialog_shown() {
  local id
  for id in $(xdotool search --onlyvisible --name '^algebra-solver$' 2>/dev/null); do
    if (($(width_of "$id") > 10)); then
      dialog=$id
      return 0
    fi
  done
  return 1
}

# check WHAT IMAGE GEOMETRY FACE [--text TEXT MIN] [--pair A B]... [--also COLOUR...] [--stray W H]
# Reads the pixels of IMAGE inside GEOMETRY (WxH+X+Y). Each must be FACE, TEXT,
# a blend of FACE and TEXT (the edges of smoothed glyphs: each channel between
# the two) or of another pair, one of the --also colours, or the inverse of one
# of these (a focus rectangle or a caret drawn by inverting). FACE must be the most frequent colour, and
# TEXT, or a colour near it, must cover MIN pixels at least. --stray lets the
# unexplained pixels lie within a W×H box (a picture of its own colours).
check() {
  local what=$1 image=$2 geometry=$3 face=$4
  shift 4
  local text='' min=0 pairs='' also='' stray_w=0 stray_h=0
  while (($#)); do
    case $1 in
      --text) text=$2 min=$3 pairs+=" $face:$text"; shift 3 ;;
      --pair) pairs+=" $2:$3"; shift 3 ;;
      --also) also+=" $2"; shift 2 ;;
      --stray) stray_w=$2 stray_h=$3; shift 3 ;;
      *) fail "check: $1?" ;;
    esac
  done
  local verdict
  verdict=$(convert "$image" -crop "$geometry" +repage -depth 8 txt:- | awk \
    -v face="$face" -v text="$text" -v min="$min" -v pairs="$pairs" -v also="$also" \
    -v stray_w="$stray_w" -v stray_h="$stray_h" '
    function channel(hex, i) {
      return 16 * (index(digits, substr(hex, 2 * i + 1, 1)) - 1) + index(digits, substr(hex, 2 * i + 2, 1)) - 1
    }
    function inverse(hex) { return sprintf("%02X%02X%02X", 255 - channel(hex, 0), 255 - channel(hex, 1), 255 - channel(hex, 2)) }
    function distance(hex, other,   i, d, s) {
      s = 0
      for (i = 0; i < 3; ++i) { d = channel(hex, i) - channel(other, i); s += d * d }
      return sqrt(s)
    }
    # Whether each channel of the colour lies between those of a and b: a blend
    # of the two, whatever the curve the text renderer blends by.
    function blend_of(hex, a, b,   i, c, low, high) {
      for (i = 0; i < 3; ++i) {
        c = channel(hex, i); low = channel(a, i); high = channel(b, i)
        if (low > high) { low = high; high = channel(a, i) }
        if (c < low - 8 || c > high + 8) return 0
      }
      return 1
    }
    BEGIN {
      digits = "0123456789ABCDEF"
      known[face] = 1
      if (text != "") known[text] = 1
      n = split(also, list, " ")
      for (i = 1; i <= n; ++i) known[list[i]] = 1
      pair_count = split(pairs, pair_list, " ")
      for (i = 1; i <= pair_count; ++i) {
        split(pair_list[i], ends, ":")
        pair_a[i] = ends[1]; pair_b[i] = ends[2]
        known[ends[1]] = 1; known[ends[2]] = 1
      }
      for (colour in known) inverted[inverse(colour)] = 1
      min_x = min_y = 1e9; max_x = max_y = -1
    }
    NR > 1 {
      split($1, at, /[,:]/)
      hex = substr($3, 2, 6)
      ++count[hex]
      if (text != "" && distance(hex, text) <= 16) ++near_text
      if (!(hex in explained)) {
        ok = (hex in known) || (hex in inverted)
        for (i = 1; !ok && i <= pair_count; ++i) ok = blend_of(hex, pair_a[i], pair_b[i])
        explained[hex] = ok
      }
      if (!explained[hex]) {
        ++stray[hex]; ++strays
        if (at[1] < min_x) min_x = at[1]
        if (at[1] > max_x) max_x = at[1]
        if (at[2] < min_y) min_y = at[2]
        if (at[2] > max_y) max_y = at[2]
      }
    }
    END {
      most = ""
      for (hex in count) if (most == "" || count[hex] > count[most]) most = hex
      if (most != face) { printf "its most frequent colour is #%s (%d pixels), not #%s\n", most, count[most], face; exit }
      if (near_text < min) { printf "%d pixels near the text colour #%s, fewer than %d\n", near_text, text, min; exit }
      if (strays && (max_x - min_x >= stray_w || max_y - min_y >= stray_h)) {
        printf "%d pixels in colours that the scheme does not give it, in %dx%d+%d+%d:", strays, max_x - min_x + 1, max_y - min_y + 1, min_x, min_y
        shown = 0
        for (hex in stray) if (shown++ < 8) printf " #%s (%d)", hex, stray[hex]
        print ""
      }
    }')
  [[ -z $verdict ]] || fail "$what: $verdict"
  echo "ok: $what"
}

# x,y,w,h of a control's rectangle, as an ImageMagick geometry.
at() {
  echo "$3x$4+$1+$2"
}

wait_until 60 "the main window, painted and taking input" window_ready
click 60 270   # the caption of the quadratic equation's tile
wait_until 30 "the fields of the quadratic equation (the first one's sunken edge)" differs_from_face 472 40
click 510 52
type_text 1
click 510 84
type_text -3
click 510 116
type_text 2
click 348 310  # Button7
wait_until 30 "the answer on the result line" result_shown
window=$output/main-window-windows-high-contrast.png
import -window root -crop "696x335+$left+$top" +repage "$window"
echo "screenshot: $window"

face=${scheme[ButtonFace]}
check "the window's face" "$window" "$(at 144 130 408 110)" "$face"
check "the title and the prompts" "$window" "$(at 144 0 326 130)" "$face" --text "${scheme[WindowText]}" 100
check "the answer" "$window" "$(at 144 244 408 40)" "$face" --text "${scheme[WindowText]}" 50
for field_top in 40 72 104; do
  check "the field at 472,$field_top" "$window" "$(at 472 "$field_top" 80 23)" "${scheme[Window]}" \
    --text "${scheme[WindowText]}" 5 --also "$face" "${edges[@]}"
done
# Focused and the default button: its frame in the window-frame colour, and the
# focus rectangle.
check "the push button" "$window" "$(at 144 288 408 47)" "$face" --text "${scheme[ButtonText]}" 50 \
  --also "${scheme[WindowFrame]}" "${edges[@]}"
# Each tile with its caption, a label drawn over it.
for tile in 0,0 0,112 0,224 552,0 552,112 552,224; do
  check "the tile at $tile" "$window" "$(at "${tile%,*}" "${tile#*,}" 144 111)" "$face" \
    --text "${scheme[WindowText]}" 50 "${edges[@]}"
done

# A click in the first field selects its text: drawn in the highlight colours.
unselected=$(pixel 478 52)
click 510 52
field=$work/selected-field.png
selected() {
  [[ $(pixel 478 52) != "$unselected" ]]
}
wait_until 10 "the first field's text selected" selected
import -window root -crop "80x23+$((left + 472))+$((top + 40))" +repage "$field"
check "the selected field" "$field" 80x23+0+0 "${scheme[Window]}" --pair "${scheme[Hilight]}" "${scheme[HilightText]}" \
  --also "$face" "${edges[@]}"
check "the selection" "$field" 6x12+6+3 "${scheme[Hilight]}" --text "${scheme[HilightText]}" 3 \
  --also "${scheme[Window]}"

type_text abc
click 348 310
dialog=''
wait_until 30 "the failure dialog" dialog_shown
# Drawn once it is mapped: its buttons' captions show, in the button-text
# colour.
dialog_image=$work/dialog.png
dialog_drawn() {
  import -window "$dialog" -depth 8 "$dialog_image" 2>/dev/null &&
    [[ $(convert "$dialog_image" -fill black +opaque "#${scheme[ButtonText]}" -format '%[fx:mean > 0]' info:) == 1 ]]
}
wait_until 30 "the failure dialog's buttons drawn" dialog_drawn
cp "$dialog_image" "$output/failure-dialog-windows-high-contrast.png"
# Its face, its message and its buttons; the title bar in the scheme's caption
# colours; the error icon a picture of its own colours, at the left: 32×32
# pixels, and its small copy on the title bar above it.
check "the failure dialog" "$dialog_image" "$(identify -format '%wx%h+0+0' "$dialog_image")" "$face" \
  --text "${scheme[WindowText]}" 200 --pair "$face" "${scheme[ButtonText]}" \
  --pair "${scheme[ActiveTitle]}" "${scheme[TitleText]}" --also "${scheme[ActiveBorder]}" \
  --also "${scheme[WindowFrame]}" "${edges[@]}" --stray 40 64
xdotool key Escape
expect_exit 0
echo "PASS: colours"

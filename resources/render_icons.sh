#!/usr/bin/env bash
# Renders the application icon algebra-solver.svg into the six PNG sizes that
# the program and the desktop use, and the Windows icon (the 256-pixel image
# stored as PNG). Run it after changing the SVG and commit what it writes.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail
cd "$(dirname "$0")"

for tool in rsvg-convert icotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: sudo apt-get install --no-install-recommends librsvg2-bin icoutils" >&2
    exit 1
  fi
done

sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do
  rsvg-convert --width="$size" --height="$size" --format=png \
    --output="icons/algebra-solver-$size.png" algebra-solver.svg
done
icotool --create --output=algebra-solver.ico \
  icons/algebra-solver-{16,32,48,64,128}.png --raw=icons/algebra-solver-256.png

#!/usr/bin/env bash
# Checks the Debian package that scripts/package builds, without installing it:
#   1. lintian finds no error and no warning; the desktop entry passes
#      desktop-file-validate, the AppStream metainfo appstreamcli (alone, and
#      with the desktop entry it launches);
#   2. unpacked with dpkg-deb, it holds the program, the desktop entry, the
#      seven icons, the metainfo, the manual page and the copyright file, whose
#      licence is the text of the project's LICENSE;
#   3. the program, run from the unpacked files, opens its window on a virtual
#      X display (Xvfb), and ends with exit code 0 when the window is closed;
#   4. its Depends line is dpkg-shlibdeps' (Qt Widgets and the C library).
#
# Usage: deb_test.sh PACKAGE.deb
# Fails, rather than skips, when a tool it needs is missing: scripts/setup
# installs them.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=tests/x11_session.sh
source "$(dirname "$0")/../x11_session.sh"

(($# == 1)) || fail "usage: $0 PACKAGE.deb"
package=$1
[[ -f $package ]] || fail "no package $package"
here=$(cd "$(dirname "$0")" && pwd)

for tool in lintian desktop-file-validate appstreamcli dpkg-deb Xvfb xdotool xwininfo c++; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup installs it"
done

start_session

# 1. The checkers.
root=$work/root
dpkg-deb -x "$package" "$root" || fail "dpkg-deb cannot unpack $package"
lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
desktop=$root/usr/share/applications/algebra-solver.desktop
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ -f ${metainfo[0]} ]] || fail "no metainfo in /usr/share/metainfo"
((${#metainfo[@]} == 1)) || fail "more than one metainfo: ${metainfo[*]#"$root"}"
desktop-file-validate "$desktop" || fail "desktop-file-validate: ${desktop#"$root"}"
appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.log" ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" ||
  fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"

# 2. The files.
expected=(
  /usr/bin/algebra-solver
  /usr/share/applications/algebra-solver.desktop
  /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/algebra-solver.png
  /usr/share/icons/hicolor/scalable/apps/algebra-solver.svg
  "${metainfo[0]#"$root"}"
  /usr/share/man/man1/algebra-solver.1.gz
  /usr/share/doc/algebra-solver/copyright
  /usr/share/doc/algebra-solver/changelog.gz
)
for file in "${expected[@]}"; do
  [[ -f $root$file ]] || fail "the package lacks $file"
done
[[ -x $root/usr/bin/algebra-solver ]] || fail "/usr/bin/algebra-solver is not executable"
# The text of the copyright file's stand-alone License paragraph, unfolded
# (" ." is an empty line), against LICENSE from its first paragraph on.
copyright=$root/usr/share/doc/algebra-solver/copyright
licence=$(awk '/^License: / { text = ""; inside = 1; next }
               inside && /^ / { text = text substr($0, 2) "\n"; next }
               { inside = 0 }
               END { printf "%s", text }' "$copyright" | sed 's/^\.$//')
[[ -n $licence && $licence == "$(sed -n '/^Permission/,$p' "$here/../../LICENSE")" ]] ||
  fail "the licence of /usr/share/doc/algebra-solver/copyright is not that of LICENSE"

# 3. The window. The close box's message comes from the tool the window's tests
# use, built here: the virtual display runs no window manager that could send it.
close_window=$work/x11_close_window
c++ -O1 -o "$close_window" "$here/../ui/x11_close_window.cpp" -lX11 || fail "cannot build x11_close_window"
start_xvfb

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$root/usr/bin/algebra-solver" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(find_window 'Сборник решений уравнений и неравенств')
[[ $(xwininfo -id "$window") == *'Map State: IsViewable'* ]] || fail "the window is not mapped"
"$close_window" "$window" || fail "cannot send the window the close message"
expect_exit 0

# 4. The dependencies, as dpkg-shlibdeps computes them from the program.
depends=$(dpkg-deb -f "$package" Depends)
names=$(tr ',|' '\n' <<<"$depends" | awk '{print $1}')
for library in libqt6widgets6 libc6; do
  grep -qx "$library" <<<"$names" || fail "Depends lacks $library: ${depends:-nothing}"
done

echo "PASS: $package"

#!/usr/bin/env bash
# Checks the Windows artefacts of a release under wine:
#   - the zip beside the installer holds the 64-bit and the 32-bit program
#     and the project's LICENSE;
#   - the installer is a 32-bit program, which starts on every Windows, and
#     asks for no more than the user's rights.
# Then, once in a fresh 64-bit prefix and once in a fresh 32-bit Windows
# prefix, each on a virtual X display (Xvfb) of its own:
#   - the installer, run silently, installs the program that fits the
#     Windows (the 64-bit one, or the 32-bit one, as its PE machine says) for
#     the current user with the LICENSE beside it, its Start-menu shortcut and
#     its uninstall entry, the same folder and entry in both;
#   - the installed program opens its window, solves an equation, answers
#     a failure with its dialog and exits 0 (tests/win32/x11_test.sh e2e);
#   - the uninstaller, run silently as the uninstall entry says, leaves drive C
#     as it was before the installation, and a file that is not the
#     installer's keeps its folders.
# Where the kernel cannot run 32-bit programs, the 32-bit prefix is skipped,
# and the script says so.
#
# Usage: installer_test.sh DIST/algebra-solver-<version>-setup.exe
# The version is the project's, from CMakeLists.txt.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=tests/x11_session.sh
source "$(dirname "$0")/../x11_session.sh"
step() {
  echo "--- $*"
}

(($# == 1)) || { echo "usage: $0 DIST/algebra-solver-<version>-setup.exe" >&2; exit 2; }
[[ -f $1 ]] || fail "no installer $1"
setup=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(algebra_solver VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ $(basename "$setup") == "algebra-solver-$version-setup.exe" ]] ||
  fail "$(basename "$setup") is not the installer of version $version"
zip=$(dirname "$setup")/algebra-solver-$version-windows.zip
[[ -f $zip ]] || fail "no $zip beside the installer"

for tool in Xvfb xdotool import convert unzip strings iconv x86_64-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup installs it"
done

title='Сборник решений уравнений и неравенств'
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\algebra-solver'

work=$(mktemp -d)
cd "$work"
export WINEDEBUG=-all
# No offer to install Mono or Gecko, and no menu entries on this machine for
# the Start-menu shortcuts made in the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# wine reads the command line, file names included, in the locale's charset.
export LC_ALL=C.UTF-8
wineserver=/usr/lib/wine/wineserver

xvfb_pid='' app_pid=''
cleanup() {
  # No step may end the cleanup early, or Xvfb and the server outlive the test.
  [[ -z $app_pid ]] || kill "$app_pid" 2>/dev/null || true
  [[ ! -d ${WINEPREFIX:-} ]] || "$wineserver" -k 2>/dev/null || true
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
  cd /
  rm -rf "$work"
}
trap cleanup EXIT

# Runs a Windows program; what it prints goes to the log, as a caller reading
# a pipe would wait for the server, which inherits it.
run() {
  timeout 60 "$wine" "$@" </dev/null >>"$work/wine.log" 2>&1
}

# The entries under drive C, one a line, sorted.
list_drive_c() {
  (cd "$WINEPREFIX/drive_c" && find . -printf '%y %p\n' | LC_ALL=C sort)
}

# The Unix path of a path on drive C.
unix_path() {
  [[ $1 == [Cc]:\\* ]] || fail "$1 is not on drive C"
  local path=${1:2}
  echo "$WINEPREFIX/drive_c${path//\\//}"
}

step "the zip of the portable programs"
expected_entries=$'64-bit/algebra-solver.exe\n32-bit/algebra-solver.exe\nLICENSE.txt'
zip_entries=$(unzip -Z1 "$zip")
[[ $zip_entries == "$expected_entries" ]] ||
  fail "the zip holds:"$'\n'"$zip_entries"$'\n'"expected:"$'\n'"$expected_entries"
unzip -q "$zip" -d "$work/zip"
for entry in 64-bit:pei-x86-64 32-bit:pei-i386; do
  folder=${entry%%:*} format=${entry#*:}
  header=$(x86_64-w64-mingw32-objdump -f "$work/zip/$folder/algebra-solver.exe")
  grep "file format $format\$" <<<"$header" >/dev/null || fail "$folder/algebra-solver.exe is not $format: $header"
done
cmp -s "$work/zip/LICENSE.txt" "$source_dir/LICENSE" || fail "the zip's LICENSE.txt is not the project's LICENSE"

step "the installer's version, machine and rights"
x86_64-w64-mingw32-objdump -f "$setup" | grep 'file format pei-i386$' >/dev/null ||
  fail "the installer is no 32-bit program, which a 32-bit Windows could not start"
strings -el "$setup" | grep -x "$version" >/dev/null ||
  fail "the installer's version information does not name $version"
# wine runs everything with the user's rights: only the manifest tells.
strings -a "$setup" | grep -F 'requestedExecutionLevel level="asInvoker"' >/dev/null ||
  fail "the installer's manifest asks for more than the user's rights"

# The installation, the program and the uninstallation in a fresh prefix of
# the Windows $1 (win64 or win32), whose program is the zip's $2 one, in the
# PE format $3; run in a subshell, with a folder (wine's current folder: Z:\
# and this path), a display and a server of its own.
check_in_prefix() {
  local arch=$1 bits=$2 format=$3 zip_folder=$work/zip
  work=$work/$arch
  mkdir "$work"
  cd "$work"
  export WINEPREFIX=$work/prefix WINEARCH=$arch
  if [[ $arch == win32 ]]; then
    wine=/usr/lib/wine/wine
  else
    wine=/usr/lib/wine/wine64
  fi
  trap cleanup EXIT

  step "a fresh $bits prefix on a display of its own"
  start_xvfb
  mkdir "$WINEPREFIX"
  # One server for the whole test, with nothing of ours open: it ends with the cleanup.
  "$wineserver" -p </dev/null >/dev/null 2>&1
  run wineboot --init || fail "wineboot failed: $(cat "$work/wine.log")"
  # No window manager runs on the display: wine frames the windows itself.
  run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f || fail "reg add failed"
  timeout 60 "$wine" cmd /c 'echo %LOCALAPPDATA%&echo %APPDATA%' </dev/null >"$work/folders.txt" 2>>"$work/wine.log" ||
    fail "cmd failed"
  mapfile -t folders < <(tr -d '\r' <"$work/folders.txt")
  install_dir="${folders[0]}\\Programs\\algebra-solver"
  shortcut="${folders[1]}\\Microsoft\\Windows\\Start Menu\\Programs\\$title.lnk"
  program="$install_dir\\algebra-solver.exe"
  uninstaller="$install_dir\\uninstall.exe"
  licence="$install_dir\\LICENSE.txt"
  list_drive_c >"$work/before.txt"

  # The uninstall entry, as name=value lines of a .reg file, or nothing.
  export_key() {
    rm -f "$work/key.reg"
    run reg export "$key" key.reg /y || return 0
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r'
  }
  # A value of the uninstall entry: the text of a string, unquoted, or dword:HEX.
  value() {
    local line
    line=$(grep -m1 "^\"$1\"=" <<<"$entries") || fail "the uninstall entry has no $1"
    line=${line#*=}
    if [[ $line == \"*\" ]]; then
      line=${line:1:-1}
      sed 's/\\\(.\)/\1/g' <<<"$line"
    else
      echo "$line"
    fi
  }

  install() {
    run "$setup" /S || fail "the installer failed with code $?: $(cat "$work/wine.log")"
    [[ -f $(unix_path "$program") ]] || fail "no $program"
    [[ -f $(unix_path "$uninstaller") ]] || fail "no $uninstaller"
  }

  # Runs the uninstaller as the uninstall entry says, and waits for it. The
  # uninstaller of NSIS copies itself to a temporary folder and returns at once,
  # the copy removing the installation; the test makes that copy itself, outside
  # drive C, and hands it the installation folder with _?= so as to wait for it.
  uninstall() {
    local quiet
    entries=$(export_key)
    quiet=$(value QuietUninstallString)
    [[ $quiet =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "QuietUninstallString is $quiet"
    [[ ${BASH_REMATCH[1]} == "$uninstaller" && ${BASH_REMATCH[2]} == /S ]] ||
      fail "QuietUninstallString is $quiet, expected \"$uninstaller\" /S"
    mkdir -p "$work/uninstaller"
    cp "$(unix_path "$uninstaller")" "$work/uninstaller/uninstall.exe"
    run "$work/uninstaller/uninstall.exe" /S "_?=$install_dir" ||
      fail "the uninstaller failed with code $?: $(cat "$work/wine.log")"
    [[ -z $(export_key) ]] || fail "the uninstall entry $key is still there"
  }

  step "silent installation"
  install
  header=$(x86_64-w64-mingw32-objdump -f "$(unix_path "$program")")
  grep "file format $format\$" <<<"$header" >/dev/null || fail "the installed program is not $format: $header"
  cmp -s "$(unix_path "$program")" "$zip_folder/$bits/algebra-solver.exe" ||
    fail "the installed program is not the $bits program of the zip"
  cmp -s "$(unix_path "$licence")" "$source_dir/LICENSE" || fail "$licence is not the project's LICENSE"
  [[ -f $(unix_path "$shortcut") ]] || fail "no shortcut $shortcut"
  # The shortcut's target is the path of its link information, in 8-bit
  # characters; its icon location is UTF-16, after a count of characters that
  # strings may take for a character of the text.
  lnk=$(unix_path "$shortcut")
  strings -a "$lnk" | grep -xF "$program" >/dev/null || fail "the shortcut does not start $program"
  { strings -el "$lnk"; strings -el "$lnk" | cut -c2-; } | grep -xF "$program" >/dev/null ||
    fail "the shortcut's icon is not that of $program"

  entries=$(export_key)
  [[ -n $entries ]] || fail "no uninstall entry $key"
  expect() {
    local actual
    actual=$(value "$1")
    [[ $actual == "$2" ]] || fail "$1 is $actual, expected $2"
  }
  expect DisplayName "$title"
  expect DisplayVersion "$version"
  expect DisplayIcon "\"$program\",0"
  expect UninstallString "\"$uninstaller\""
  expect InstallLocation "$install_dir"
  expect NoModify dword:00000001
  expect NoRepair dword:00000001
  [[ -n $(value Publisher) ]] || fail "Publisher is empty"
  # EstimatedSize: the installed files in KiB.
  size=$(value EstimatedSize)
  size=$((16#${size#dword:}))
  files_size=$(($(stat -c %s "$(unix_path "$program")" "$(unix_path "$licence")" "$(unix_path "$uninstaller")" |
    paste -sd+)))
  ((size == files_size / 1024)) || fail "EstimatedSize is $size KiB, the files take $files_size bytes"

  step "the installed program solves"
  # Driven as the Windows tests drive the built one, on a display of their own,
  # where the prefix's desktop opens anew once this display's has gone with the
  # server. The program starts as its shortcut starts it.
  "$wineserver" -k </dev/null >/dev/null 2>&1 || true
  "$wineserver" -w </dev/null >/dev/null 2>&1 || true
  printf '#!/usr/bin/env bash\n[[ $1 != --check ]] || exit 0\nexec %q "$@"\n' "$wine" >"$work/wine_run.sh"
  chmod +x "$work/wine_run.sh"
  mkdir "$work/x11"
  ALGEBRA_WINE_PREFIX=$WINEPREFIX bash "$source_dir/tests/win32/x11_test.sh" e2e "$work/wine_run.sh" "$program" \
    "$work/x11" >>"$work/x11.log" 2>&1 || fail "the installed program did not solve: $(cat "$work/x11.log")"
  "$wineserver" -p </dev/null >/dev/null 2>&1

  step "silent uninstallation"
  uninstall
  list_drive_c >"$work/after.txt"
  diff "$work/before.txt" "$work/after.txt" >"$work/diff.txt" ||
    fail "drive C differs from before the installation:"$'\n'"$(cat "$work/diff.txt")"

  step "a file that is not the installer's stays, and so do its folders"
  install
  echo notes >"$(unix_path "$install_dir\\notes.txt")"
  uninstall
  list_drive_c >"$work/after.txt"
  diff "$work/before.txt" "$work/after.txt" | grep '^[<>]' >"$work/diff.txt" || true
  install_folder=$(unix_path "$install_dir")
  install_folder=./${install_folder#"$WINEPREFIX/drive_c/"}
  expected=$(printf '> %s\n' "d ${install_folder%/*}" "d $install_folder" "f $install_folder/notes.txt")
  left=$(cat "$work/diff.txt")
  [[ $left == "$expected" ]] ||
    fail "beside a file of the user's, the uninstallation left:"$'\n'"$left"$'\n'"expected:"$'\n'"$expected"
}

(check_in_prefix win64 64-bit pei-x86-64)
if "$source_dir/cmake/kernel_runs_32bit.sh"; then
  (check_in_prefix win32 32-bit pei-i386)
else
  echo "SKIP: this kernel cannot run 32-bit programs: the installer is not tried in a 32-bit prefix"
fi

echo "PASS: the installer and the zip of version $version"

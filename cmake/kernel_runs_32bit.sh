#!/usr/bin/env bash
# Exits 0 when this kernel runs 32-bit x86 programs (IA32 emulation), 1 when it
# does not: it runs one, the smallest static 32-bit ELF program, which only
# ends with exit code 42. Asked by scripts/setup before it adds the i386
# packages, and by wine_run.sh before it runs a 32-bit Windows program.
#
#   kernel_runs_32bit.sh [FOLDER]   (where to write the program; TMPDIR by default)
set -uo pipefail

program=$(mktemp "${1:-${TMPDIR:-/tmp}}/runs-32-bit.XXXXXX") || exit 1
trap 'rm -f "$program"' EXIT
# The ELF header, one loadable segment at 0x08048000, and at its entry:
# xor eax,eax; inc eax; xor ebx,ebx; mov bl,42; int 0x80 (exit(42)).
printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\x31\xc0\x40\x31\xdb\xb3\x2a\xcd\x80' >"$program"
chmod +x "$program"
"$program" 2>/dev/null
(($? == 42))

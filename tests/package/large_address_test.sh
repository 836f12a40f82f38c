#!/usr/bin/env bash
# The 32-bit Mobrey.exe is marked large-address aware: the Characteristics of its COFF header
# carry IMAGE_FILE_LARGE_ADDRESS_AWARE (0x0020), so that 64-bit Windows gives it 4 GB.
set -euo pipefail
exe="$1"
u16() { od -An -t u2 -j "$2" -N 2 "$1" | tr -d ' '; }
u32() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' '; }
[ "$(head -c 2 "$exe")" = "MZ" ] || { echo "$exe: no MZ header"; exit 1; }
pe=$(u32 "$exe" 60)
[ "$(dd if="$exe" bs=1 skip="$pe" count=4 2>/dev/null | od -An -c | tr -d ' ')" = 'PE\0\0' ] ||
  { echo "$exe: no PE signature at $pe"; exit 1; }
machine=$(u16 "$exe" $((pe + 4)))
characteristics=$(u16 "$exe" $((pe + 22)))
[ "$machine" -eq $((0x14c)) ] || { echo "$exe: not an i386 image (machine $machine)"; exit 1; }
if (( characteristics & 0x20 )); then
  echo "$exe: large-address aware (characteristics $(printf '0x%04x' "$characteristics"))"
else
  echo "$exe: NOT large-address aware (characteristics $(printf '0x%04x' "$characteristics"))"
  exit 1
fi

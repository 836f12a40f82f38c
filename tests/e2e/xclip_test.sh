#!/usr/bin/env bash
# A text with characters that code page 932 lacks, copied in a native Linux program (xclip,
# UTF-8), is recorded by the real Mobrey under Wine, survives a restart, and comes back to
# Linux programs byte for byte after a copy-out from the history.
#     xclip_test.sh BINDIR    (BINDIR holds Mobrey.exe, MobHook.dll and MobCtl.exe)
# CTest runs it for the 32-bit build with the suite's WINEPREFIX and DISPLAY.
set -euo pipefail
bin="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if ! command -v xclip >/dev/null; then
  echo "xclip is not installed" >&2
  exit 77
fi
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=../../scripts/wine-env.sh
  source "$here/../../scripts/wine-env.sh" "$(dirname "$bin")/wineprefix"
fi

# An emoji, Korean, a character outside the basic plane, an em dash, and letters that the
# code page turns silently into others (é, ü, ¥).
text='絵文字😀と한국어、𠮷野家 — café über ¥100'
folder="$(mktemp -d "$(dirname "$bin")/xclip-e2e.XXXXXX")"
xclips=()

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
mobctl() { (cd "$folder" && wine "$bin/MobCtl.exe" "$@" </dev/null 2>/dev/null); }
cleanup() {
  if mobctl running; then mobctl close || true; fi
  for pid in "${xclips[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$folder"
}
trap cleanup EXIT

start_mobrey() {
  (cd "$folder" && setsid wine "$bin/Mobrey.exe" </dev/null >/dev/null 2>&1 &)
  mobctl wait || fail "Mobrey did not finish starting"
}
# Copies as a Linux program does (the xclip keeps the selection until it is ended) and
# waits until Mobrey shows the text on top; Wine looks at the X clipboard about every two
# seconds. Wine's own bridge to the X clipboard now and then misses a new owner for good
# (the Windows side is never told); a user would copy again, and so does the test, once.
linux_copy() {
  for _ in 1 2; do
    printf '%s' "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    xclips+=("$!")
    for _ in $(seq 1 40); do
      sleep 0.25
      [ "$(mobctl rows | head -n 1)" = "$1" ] && return 0
    done
  done
  fail "Mobrey did not record: $1"
}
hex() { od -An -tx1 -v | tr -d ' \n'; }

mobctl running && fail "another Mobrey runs in this Wine prefix"
wine reg delete 'HKCU\Software\Brellick\MOBREY' /f >/dev/null 2>&1 || true

start_mobrey
linux_copy "$text"
mobctl close || fail "Mobrey did not end"
[ -f "$folder/Text.200" ] || fail "no Text.200"
entries="$(tr -cd '\0' <"$folder/Text.200" | wc -c)"
[ "$entries" -eq 1 ] || fail "Text.200 holds $entries entries, not the one copied"
[ -f "$folder/TextW.200" ] || fail "no TextW.200 beside Text.200"
exact="$(printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE | hex)"
case "$(hex <"$folder/TextW.200")" in
*"$exact"*) ;;
*) fail "TextW.200 does not hold the exact text" ;;
esac
for pid in "${xclips[@]}"; do kill "$pid" 2>/dev/null || true; done
xclips=()

# After the restart another text is on top, so what comes back can only come from the
# files, not from a clipboard that still holds the copy.
start_mobrey
[ "$(mobctl rows)" = "$text" ] || fail "after the restart the history shows: $(mobctl rows)"
linux_copy "placeholder"
mobctl copy 1 || fail "the copy-out did not change the clipboard"
got=""
for _ in $(seq 1 40); do
  got="$(xclip -selection clipboard -o -target UTF8_STRING 2>/dev/null || true)"
  [ "$got" = "$text" ] && break
  sleep 0.25
done
if [ "$got" != "$text" ]; then
  printf 'expected: %s\n     got: %s\n' "$text" "$got" >&2
  printf '%s' "$got" | hex >&2
  echo >&2
  fail "xclip -o does not give back the exact text"
fi
mobctl close || fail "Mobrey did not end"
entries="$(tr -cd '\0' <"$folder/Text.200" | wc -c)"
[ "$entries" -eq 2 ] || fail "Text.200 holds $entries entries: the copy-out was recorded"
echo "the exact text came back byte for byte"

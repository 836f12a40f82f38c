#!/usr/bin/env bash
# The Windows package as a user gets it: scripts/package.sh makes the zip, which is unpacked
# into a fresh folder; Mobrey.exe is started from there under Wine, records one copy and is
# closed from outside, and the folder then holds the history and the key files it wrote.
#   package_test.sh SOURCE_DIR WIN32_BUILD_DIR
# MobCtl.exe of the win32 build stands in for the user's hand.
set -euo pipefail
src="$1"
win32_build="$(cd "$2" && pwd)"
ctl="$win32_build/bin/MobCtl.exe"
settings='HKCU\Software\Brellick\MOBREY'

fail() { echo "FAIL: $*" >&2; exit 1; }

# The suite's Wine environment comes from scripts/test.sh; run alone, this test makes it.
own_env=""
if [ -z "${WINEPREFIX:-}" ]; then
  unset MOBREY_XVFB_PID
  # shellcheck source=../../scripts/wine-env.sh
  source "$src/scripts/wine-env.sh" "$(dirname "$win32_build")/wineprefix"
  own_env=1
fi

tmp="$(mktemp -d)"
mobrey_pid=""
cleanup() {
  # Whatever failed, no Mobrey is left running: the next test needs its mutex.
  if [ -n "$mobrey_pid" ] && kill -0 "$mobrey_pid" 2>/dev/null; then
    wine "$ctl" close >/dev/null 2>&1 || true
    kill -9 "$mobrey_pid" 2>/dev/null || true
  fi
  wine reg delete "$settings" /f >/dev/null 2>&1 || true
  rm -rf "$tmp"
  if [ -n "$own_env" ]; then
    wineserver -k >/dev/null 2>&1 || true
    [ -z "${MOBREY_XVFB_PID:-}" ] || kill "$MOBREY_XVFB_PID" 2>/dev/null || true
  fi
}
trap cleanup EXIT

version="$(sed -n 's/^project(Mobrey VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")"
[ -n "$version" ] || fail "no version in CMakeLists.txt"
bash "$src/scripts/package.sh" --out "$tmp/dist" >"$tmp/package.log" 2>&1 ||
  { cat "$tmp/package.log" >&2; fail "scripts/package.sh failed"; }
zip="$tmp/dist/Mobrey-$version-win32.zip"
symbols="$tmp/dist/Mobrey-$version-win32-symbols.zip"
[ -f "$zip" ] || fail "no $(basename "$zip")"
[ -f "$symbols" ] || fail "no $(basename "$symbols")"

echo "-- each zip has its SHA-256 beside it"
for z in "$zip" "$symbols"; do
  sums="$z.sha256"
  [ -f "$sums" ] || fail "no $(basename "$sums")"
  # One line in sha256sum's form, naming the zip beside it without a folder.
  [ "$(wc -l <"$sums")" = 1 ] || fail "$(basename "$sums") is not one line"
  grep -qE "^[0-9a-f]{64}  $(basename "$z" | sed 's/\./\\./g')\$" "$sums" ||
    fail "$(basename "$sums") is not in sha256sum's form: $(cat "$sums")"
  (cd "$(dirname "$z")" && sha256sum --quiet -c "$(basename "$sums")") ||
    fail "$(basename "$sums") does not match $(basename "$z")"
done

echo "-- what the zip holds"
expected="DefHtKey.200 DefKey.200 MobHook.dll Mobrey.exe README-ja.txt"
for page in "$src"/docs/help/*.html; do
  [ -e "$page" ] && expected+=" $(basename "$page")"
done
expected="$(tr ' ' '\n' <<<"$expected" | LC_ALL=C sort | tr '\n' ' ')"
listed="$(unzip -Z1 "$zip" | tr '\n' ' ')"
[ "$listed" = "$expected" ] || fail "the zip holds [$listed], expected [$expected] in this order"
[ "$(unzip -Z1 "$symbols" | tr '\n' ' ')" = "MobHook.dll.debug Mobrey.exe.debug " ] ||
  fail "the symbols zip holds [$(unzip -Z1 "$symbols" | tr '\n' ' ')]"

app="$tmp/Mobrey"
mkdir "$app"
unzip -q "$zip" -d "$app"

# The default key files are the ones that the tested build makes from the same tables.
for f in DefKey.200 DefHtKey.200; do
  [ -s "$app/$f" ] && cmp -s "$app/$f" "$win32_build/bin/$f" ||
    fail "the packaged $f is not the one the win32 build makes"
done

echo "-- the binaries are stripped and name their symbol files"
for f in Mobrey.exe MobHook.dll; do
  sections="$(i686-w64-mingw32-objdump -h "$app/$f")"
  ! grep -q '\.debug_' <<<"$sections" || fail "$f still carries debug information"
  grep -q '\.gnu_debuglink' <<<"$sections" || fail "$f names no symbol file"
  # The link: the file name, padding to four bytes, then the file's CRC-32 (little-endian),
  # which is the CRC the symbols zip keeps for that file.
  i686-w64-mingw32-objcopy --dump-section .gnu_debuglink="$tmp/link" "$app/$f" "$tmp/discard"
  link="$(od -An -v -tx1 "$tmp/link" | tr -d ' \n')"
  linked_name="$(printf '%s' "$f.debug" | od -An -v -tx1 | tr -d ' \n')"
  [ "${link:0:${#linked_name}}" = "$linked_name" ] || fail "$f links to another file: $link"
  crc="${link: -8}"
  crc_be="${crc:6:2}${crc:4:2}${crc:2:2}${crc:0:2}"
  zip_crc="$(unzip -Zv "$symbols" "$f.debug" | sed -n 's/.*32-bit CRC value (hex): *//p')"
  [ "$crc_be" = "$zip_crc" ] || fail "$f expects symbols with CRC $crc_be, the symbols zip has $zip_crc"
done

echo "-- the read-me opens in Notepad"
readme="$app/README-ja.txt"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "the read-me has no UTF-8 byte order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "the read-me is not UTF-8"
lf="$(tr -cd '\n' <"$readme" | wc -c)"
crlf="$(grep -c $'\r$' "$readme" || true)"
[ "$lf" -gt 0 ] && [ "$lf" = "$crlf" ] || fail "the read-me's lines do not all end in CRLF ($crlf of $lf)"
for words in "Mobrey $version" "Mobrey.exe" "Ctrl+Alt+Z" 'HKEY_CURRENT_USER\Software\Brellick\MOBREY\2.0' "終了(&X)" \
  "Windowsの起動時に開始する" "記録しないプログラム"; do
  grep -qF "$words" "$readme" || fail "the read-me does not say $words"
done
! grep -q '@[A-Z]*@' "$readme" || fail "the read-me has a placeholder left: $(grep -o '@[A-Z]*@' "$readme" | head -1)"

echo "-- started from the unpacked folder"
if wine "$ctl" running >/dev/null 2>&1; then fail "another Mobrey runs in this Wine prefix"; fi
wine reg delete "$settings" /f >/dev/null 2>&1 || true
cd "$app"
wine Mobrey.exe </dev/null >/dev/null 2>&1 &
mobrey_pid=$!
if ! wine "$ctl" wait >/dev/null 2>&1; then
  # What held it up: a message box it shows, and whether it still runs.
  wine "$ctl" message 1 >&2 || true
  kill -0 "$mobrey_pid" 2>/dev/null || echo "Mobrey.exe has ended" >&2
  fail "Mobrey.exe did not finish starting"
fi
kill -0 "$mobrey_pid" 2>/dev/null || fail "Mobrey.exe ended right after its start"

text="copied into the packaged Mobrey $RANDOM$RANDOM"
wine "$ctl" put "$text" >/dev/null 2>&1 || fail "could not copy a text"
wine "$ctl" close >/dev/null 2>&1 || fail "Mobrey did not end when its list window was closed"
for _ in $(seq 1 100); do kill -0 "$mobrey_pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$mobrey_pid" 2>/dev/null || fail "Mobrey.exe still runs after its exit"
mobrey_pid=""

echo "-- what it wrote beside itself"
[ -f Text.200 ] || fail "no Text.200 in the folder: $(ls)"
# One entry: its bytes, then one 0 byte.
[ "$(od -An -v -tx1 Text.200 | tr -d ' \n')" = "$(printf '%s\0' "$text" | od -An -v -tx1 | tr -d ' \n')" ] ||
  fail "Text.200 does not hold the copied text alone: $(od -c Text.200 | head -3)"
for f in UsrKey.200 UsrHtKey.200 UsrCmd.200; do [ -f "$f" ] || fail "no $f written at exit"; done
# The first run starts from the packaged defaults and writes them back as the user's own.
cmp -s UsrKey.200 DefKey.200 || fail "UsrKey.200 is not the packaged DefKey.200"
cmp -s UsrHtKey.200 DefHtKey.200 || fail "UsrHtKey.200 is not the packaged DefHtKey.200"
wine reg query "$settings\\2.0" >/dev/null 2>&1 || fail "no settings under $settings\\2.0"
echo "package test passed: $(basename "$zip") unpacked, started, recorded a copy, exited"

#!/usr/bin/env bash
# Builds Mobrey and starts it under Wine, in a data folder that persists between runs.
#   scripts/run.sh          build, start (if not running) and say where to look
#   scripts/run.sh --stop   end the running Mobrey the way its exit item does
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
home="${MOBREY_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/mobrey}"
folder="$home/folder"

if [ "${1:-}" = "--stop" ]; then
  export WINEPREFIX="$home/wineprefix" WINEDEBUG=-all
  if [ -f "$home/display" ]; then export DISPLAY="$(cat "$home/display")"; fi
  run=(wine)
  if [ -f "$home/runner" ]; then mapfile -t run < "$home/runner"; fi
  cd "$folder" && "${run[@]}" MobCtl.exe close >/dev/null 2>&1 || true
  echo "Mobrey was asked to exit; its data stays in $folder"
  exit 0
fi

cd "$root"
bash scripts/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$(nproc)" --target Mobrey MobHook MobCtl DefaultKeyFiles

# Like a user on Windows: the two files in a folder of their own, started from there. The
# data files are bare names, so this folder is where the history and settings files live.
mkdir -p "$folder"
cp -f build/win32/bin/Mobrey.exe build/win32/bin/MobHook.dll build/win32/bin/MobCtl.exe "$folder/"
# The help page goes with the program: F1 opens it from beside Mobrey.exe.
cp -f build/win32/bin/Mobrey.html "$folder/"
# The default key files are the program's own and only ever read, so a new build replaces
# them; every other data file is the user's and is never overwritten.
for f in build/win32/bin/*.200; do
  [ -e "$f" ] || continue
  case "$(basename "$f")" in
    Def*.200) cp -f "$f" "$folder/" ;;
    *) cp -n "$f" "$folder/" ;;
  esac
done

# The virtual display of an earlier run, while it still works, is used again: Mobrey runs
# there already, and a second one would only be left behind.
if [ -z "${DISPLAY:-}" ] && [ -f "$home/display" ] &&
  xdpyinfo -display "$(cat "$home/display")" >/dev/null 2>&1 && [ -f "$home/runner" ] &&
  grep -q desktop "$home/runner"; then
  export DISPLAY="$(cat "$home/display")" MOBREY_VIRTUAL_DISPLAY=1
fi
# shellcheck source=wine-env.sh
source scripts/wine-env.sh "$home/wineprefix"
echo "$DISPLAY" > "$home/display"
# F1 opens the help page in the browser. The prefix leaves Wine's own HTML engine out (it
# would ask to download it), so nothing opens .html files there until they are handed to
# the Linux browser through winebrowser. Done once for this prefix.
if [ ! -f "$WINEPREFIX/.mobrey-html" ]; then
  html_reg="$(mktemp)"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CLASSES_ROOT\.html]' '@="MobreyHelpPage"' '' \
    '[HKEY_CLASSES_ROOT\MobreyHelpPage\shell\open\command]' \
    '@="C:\\windows\\system32\\winebrowser.exe \"%1\""' >"$html_reg"
  iconv -f UTF-8 -t UTF-16LE "$html_reg" | { printf '\xff\xfe'; cat; } >"$html_reg.utf16"
  wine regedit /S "$(winepath -w "$html_reg.utf16")" >/dev/null 2>&1 && touch "$WINEPREFIX/.mobrey-html"
  rm -f "$html_reg" "$html_reg.utf16"
fi
# A virtual display has no window manager: a Wine desktop window gives the list window its
# frame and title bar there.
run=(wine)
if [ -n "${MOBREY_VIRTUAL_DISPLAY:-}" ]; then run=(wine explorer /desktop=Mobrey,1280x800); fi
printf '%s\n' "${run[@]}" > "$home/runner"

cd "$folder"
if wine MobCtl.exe running >/dev/null 2>&1; then
  echo "Mobrey is already running."
else
  setsid "${run[@]}" Mobrey.exe </dev/null >/dev/null 2>&1 &
  sleep 1
  "${run[@]}" MobCtl.exe wait >/dev/null 2>&1 || true
  echo "Mobrey started."
fi
"${run[@]}" MobCtl.exe show >/dev/null 2>&1 || true
echo "Data folder: $folder (Text.200, ResvText.200 and the key files live here)"
if [ -n "${MOBREY_VIRTUAL_DISPLAY:-}" ]; then
  sleep 1
  import -display "$DISPLAY" -window root "$home/screenshot.png" 2>/dev/null || true
  echo "No display was found, so Mobrey runs on the virtual display $DISPLAY."
  echo "Screenshot: $home/screenshot.png (take another: import -display $DISPLAY -window root shot.png)"
else
  echo "The list window is shown on $DISPLAY."
fi
echo "Stop it: scripts/run.sh --stop"

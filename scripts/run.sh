#!/usr/bin/env bash
# Builds Mobrey and starts it under Wine, in a data folder that persists between runs.
#   scripts/run.sh            build, start (if not running) and say where to look
#   scripts/run.sh --stop     end the running Mobrey the way its exit item does
#   scripts/run.sh ctl ARGS   run the helper tool MobCtl against the running Mobrey (running,
#                             wait, show, rows, copy N, close, put TEXT; see tools/mobctl.cpp),
#                             with its output and exit code
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
home="${MOBREY_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/mobrey}"
folder="$home/folder"

# From any shell, the environment in which the running Mobrey lives: its prefix, its display,
# its locale, and the TMPDIR through which Wine finds the prefix's running server (the one of
# scripts/wine-env.sh; with another, Wine would start a second server beside it).
attach() {
  export WINEPREFIX="$home/wineprefix" WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  export TMPDIR=/tmp
  if [ -f "$home/display" ]; then export DISPLAY="$(cat "$home/display")"; fi
  if [ ! -f "$WINEPREFIX/system.reg" ] || [ ! -f "$folder/MobCtl.exe" ]; then
    echo "run.sh: Mobrey was never started here ($home); start it with scripts/run.sh" >&2
    exit 3
  fi
  cd "$folder"
}

if [ "${1:-}" = "--stop" ]; then
  attach
  if ! wine MobCtl.exe running; then
    echo "Mobrey is not running; its data stays in $folder"
    exit 0
  fi
  if wine MobCtl.exe close; then
    echo "Mobrey has ended; its data stays in $folder"
    exit 0
  fi
  echo "run.sh: Mobrey did not end" >&2
  exit 1
fi
if [ "${1:-}" = "ctl" ]; then
  shift
  attach
  exec wine MobCtl.exe "$@"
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
# Always this prefix, whatever WINEPREFIX the shell has: --stop and ctl look for Mobrey here.
export WINEPREFIX="$home/wineprefix"
# shellcheck source=wine-env.sh
source scripts/wine-env.sh "$home/wineprefix"
echo "$DISPLAY" > "$home/display"
# F1 opens the help page. The prefix leaves Wine's own HTML engine out (it would ask to
# download it), so .html files go to a Linux browser through winebrowser, which tries these
# in turn. With none of them winebrowser would end without a word and F1 would do nothing:
# then .html has no program, so that Mobrey says where the page is. Decided at each start,
# as a browser may have come or gone since the last one.
help_page="$folder/Mobrey.html"
browser=""
for b in xdg-open /usr/bin/open firefox konqueror mozilla opera dillo; do
  if command -v "$b" >/dev/null 2>&1; then browser="$b" && break; fi
done
html_lines=('[HKEY_CLASSES_ROOT\.html]' '@="MobreyHelpPage"' '' '[-HKEY_CLASSES_ROOT\MobreyHelpPage\shell]')
if [ -n "$browser" ]; then
  html_lines+=('' '[HKEY_CLASSES_ROOT\MobreyHelpPage\shell\open\command]'
    '@="C:\\windows\\system32\\winebrowser.exe \"%1\""')
fi
if [ "$(cat "$WINEPREFIX/.mobrey-html" 2>/dev/null)" != "${browser:-none}" ]; then
  mobrey_reg_import "${html_lines[@]}" && echo "${browser:-none}" >"$WINEPREFIX/.mobrey-html"
fi
# A virtual display has no window manager: a Wine desktop window gives the list window its
# frame and title bar there.
run=(wine)
if [ -n "${MOBREY_VIRTUAL_DISPLAY:-}" ]; then run=(wine explorer /desktop=Mobrey,1280x800); fi
printf '%s\n' "${run[@]}" > "$home/runner"

cd "$folder"
# MobCtl finds the list window on whichever Wine desktop it is, so it runs as any tool does.
if wine MobCtl.exe running; then
  echo "Mobrey is already running."
else
  setsid "${run[@]}" Mobrey.exe </dev/null >/dev/null 2>&1 &
  wine MobCtl.exe wait || true
  echo "Mobrey started."
fi
wine MobCtl.exe show || true
echo "Data folder: $folder (Text.200, ResvText.200, the key files and UsrCmd.200 live here)"
if [ -n "$browser" ]; then
  echo "Help (F1): $help_page opens with $browser."
else
  echo "Help (F1): no Linux browser was found (xdg-open, firefox, ...); F1 says where the page is: $help_page"
fi
if [ -n "${MOBREY_VIRTUAL_DISPLAY:-}" ]; then
  sleep 1
  import -display "$DISPLAY" -window root "$home/screenshot.png" 2>/dev/null || true
  echo "No display was found, so Mobrey runs on the virtual display $DISPLAY."
  echo "Screenshot: $home/screenshot.png (take another: import -display $DISPLAY -window root shot.png)"
else
  echo "The list window is shown on $DISPLAY."
fi
echo "From a shell: scripts/run.sh ctl copy 0 (the newest entry to the clipboard), ctl rows, ..."
echo "Stop it: scripts/run.sh --stop"

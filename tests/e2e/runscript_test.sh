#!/usr/bin/env bash
# The run script as a user on a machine without a display meets it: scripts/run.sh starts
# Mobrey in a Wine desktop on a virtual display; F1, pressed as a key on that display, opens
# the help page with xdg-open when there is one and otherwise tells where the page is; the
# helper tool works from a shell through `run.sh ctl`, and `run.sh --stop` from a shell with
# another TMPDIR ends the very Mobrey that runs.
#     runscript_test.sh SOURCEDIR BUILDDIR
# The script's data and Wine prefix live in BUILDDIR/runscript (the prefix is kept between
# runs; a new one takes a quarter of a minute). Needs xdotool and xclip.
set -euo pipefail
src="$(cd "$1" && pwd)"
build="$(cd "$2" && pwd)"
for tool in xdotool xclip; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed" >&2
    exit 77
  fi
done

export MOBREY_HOME="$build/runscript"
# The display an earlier run of this test started is gone; its number may now be another
# display's (the suite's own), which the script would take up again and this test's cleanup
# end.
rm -f "$MOBREY_HOME/display" "$MOBREY_HOME/runner"
work="$(mktemp -d "$build/runscript-test.XXXXXX")"
run() { (cd "$src" && PATH="$1" bash scripts/run.sh "${@:2}"); }

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
cleanup() {
  local display
  display="$(cat "$MOBREY_HOME/display" 2>/dev/null || true)"
  run "$PATH" --stop >/dev/null 2>&1 || true
  WINEPREFIX="$MOBREY_HOME/wineprefix" TMPDIR=/tmp wineserver -k >/dev/null 2>&1 || true
  # The virtual display that the script started for this test, and nothing else.
  if [ -n "$display" ] && [ -f "/tmp/.X${display#:}-lock" ]; then
    kill "$(tr -d ' ' <"/tmp/.X${display#:}-lock")" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A PATH with every program of this one except the browsers that Wine's bridge would use:
# the machine as one without a browser.
nobrowser="$work/bin"
mkdir -p "$nobrowser"
IFS=: read -r -a dirs <<<"$PATH"
for dir in "${dirs[@]}"; do
  for program in "$dir"/*; do
    name="${program##*/}"
    case "$name" in xdg-open | open | firefox | konqueror | mozilla | opera | dillo) continue ;; esac
    [ -x "$program" ] && [ ! -e "$nobrowser/$name" ] && ln -s "$program" "$nobrowser/$name"
  done
done
# The stand-in browser: records what it was asked to open.
withxdg="$work/xdg"
mkdir -p "$withxdg"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened.tmp" && mv "%s/opened.tmp" "%s/opened"\n' \
  "$work" "$work" "$work" >"$withxdg/xdg-open"
chmod +x "$withxdg/xdg-open"

# Started from the shell as the README says, without a display; the data folder is new.
start() {
  rm -rf "$MOBREY_HOME/folder"
  env -u DISPLAY -u WINEPREFIX -u MOBREY_VIRTUAL_DISPLAY -u MOBREY_XVFB_PID bash -c 'cd "$1" && PATH="$2" bash scripts/run.sh' _ "$src" "$1" >"$work/run.out" 2>&1 ||
    fail "run.sh: $(cat "$work/run.out")"
  grep -q 'Mobrey started' "$work/run.out" || fail "run.sh did not start Mobrey: $(cat "$work/run.out")"
  export DISPLAY="$(cat "$MOBREY_HOME/display")"
}
ctl() { run "$nobrowser" ctl "$@"; }
page="$MOBREY_HOME/folder/Mobrey.html"

# No browser: the script says where the page is, and so does F1.
start "$nobrowser"
grep -qF "F1 says where the page is: $page" "$work/run.out" ||
  fail "run.sh did not say where the help page is: $(cat "$work/run.out")"
xdotool key F1
told="$(ctl message)" || fail "F1 without a browser told nothing"
windows_page="$(WINEPREFIX="$MOBREY_HOME/wineprefix" TMPDIR=/tmp winepath -w "$page" 2>/dev/null)"
case "${told,,}" in
*"${windows_page,,}"*) ;;
*) fail "F1 told: $told (not naming $windows_page)" ;;
esac
xdotool key Return

# The helper tool from a shell: the rows, a copy that reaches Linux programs, and what it
# says when asked for what is not there or when Mobrey is gone.
ctl put 'ｶﾀｶﾅ半角のテキスト' || fail "ctl put"
sleep 0.5
ctl put 'second entry' || fail "ctl put"
for _ in $(seq 1 40); do
  [ "$(ctl rows | head -n 1)" = "second entry" ] && break
  sleep 0.25
done
[ "$(ctl rows)" = "$(printf 'second entry\nｶﾀｶﾅ半角のテキスト')" ] || fail "ctl rows: $(ctl rows)"
ctl copy 1 || fail "ctl copy 1 failed"
pasted=""
for _ in $(seq 1 40); do
  pasted="$(xclip -selection clipboard -o 2>/dev/null || true)"
  [ "$pasted" = 'ｶﾀｶﾅ半角のテキスト' ] && break
  sleep 0.25
done
[ "$pasted" = 'ｶﾀｶﾅ半角のテキスト' ] || fail "after ctl copy 1 Linux programs paste: $pasted"
code=0
ctl copy 5 2>"$work/err" || code=$?
[ "$code" -eq 1 ] && grep -q '5' "$work/err" || fail "ctl copy 5: exit $code, said: $(cat "$work/err")"

# --stop from a shell with another TMPDIR ends this Mobrey, which saves its history, and
# starts no second server for the prefix.
other="$work/othertmp"
mkdir -p "$other"
TMPDIR="$other" run "$nobrowser" --stop >"$work/stop.out" 2>&1 || fail "run.sh --stop: $(cat "$work/stop.out")"
grep -q 'Mobrey has ended' "$work/stop.out" || fail "run.sh --stop said: $(cat "$work/stop.out")"
[ -z "$(ls -A "$other")" ] || fail "Wine started another server in $other: $(ls -A "$other")"
[ "$(tr -cd '\0' <"$MOBREY_HOME/folder/Text.200" | wc -c)" -eq 2 ] ||
  fail "Text.200 does not hold the two entries"
code=0
ctl rows 2>"$work/err" || code=$?
[ "$code" -eq 3 ] && grep -q 'not running' "$work/err" ||
  fail "ctl rows with Mobrey ended: exit $code, said: $(cat "$work/err")"

# With xdg-open: F1 opens the page with it, and nothing is told.
start "$withxdg:$nobrowser"
grep -qF "$page opens with xdg-open" "$work/run.out" || fail "run.sh said: $(cat "$work/run.out")"
xdotool key F1
for _ in $(seq 1 40); do
  [ -f "$work/opened" ] && break
  sleep 0.25
done
[ -f "$work/opened" ] || fail "F1 with xdg-open opened nothing"
[ "$(cat "$work/opened")" = "file://$page" ] || fail "xdg-open was asked for: $(cat "$work/opened")"
if told="$(ctl message 1 2>/dev/null)"; then fail "F1 with xdg-open also told: $told"; fi
echo "run.sh: help, ctl and --stop as a user meets them"

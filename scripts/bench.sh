#!/usr/bin/env bash
# The latency probe: builds Mobrey with the probe and its bare baseline program, and runs
# them under Wine on a virtual display of their own with a window manager (openbox), as a
# user's desktop has one. Prints the figures of Mobrey against the bare program, measured
# in the same run; then the search probe's keystrokes at 100,000 entries against 10. Not
# part of scripts/test.sh: it measures, it does not test.
#   bash scripts/bench.sh [--rounds N] [--copies N] [--sizes 10,10000,100000] [--million N|0]
#   MOBREY_BENCH_ONLY=search bash scripts/bench.sh    the search probe alone
# Its Wine prefix is build/benchprefix, apart from the tests' own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
if ! command -v openbox >/dev/null 2>&1; then
  echo "bench: installing openbox"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends openbox >/dev/null
fi

jobs="$(nproc)"
[ "$jobs" -le 8 ] || jobs=8
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs" --target latency_probe search_probe

# A display of its own (never the user's, never a test run's), so that the window manager
# started here disturbs nothing else.
unset DISPLAY WINEPREFIX
# shellcheck source=wine-env.sh
source scripts/wine-env.sh "$root/build/benchprefix"
wm_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "${MOBREY_XVFB_PID:-}" ]; then kill "$MOBREY_XVFB_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT

# Without a window manager Wine's X11 driver waits about 2 s for every mapped window that is
# withdrawn (the tray's at exit): a wait that no user's desktop has.
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "bench: the window manager did not start on $DISPLAY" >&2
  exit 1
fi

echo "== latency probe: $(wine --version), display $DISPLAY with openbox, $(nproc) cores"
if [ "${MOBREY_BENCH_ONLY:-}" != "search" ]; then
  wine "$root/build/win32/bin/latency_probe.exe" "$@"
fi
echo "== search probe"
wine "$root/build/win32/bin/search_probe.exe" ${MOBREY_SEARCH_PROBE_ARGS:-}

#!/usr/bin/env bash
# Builds Mobrey and runs every test: the native unit tests (with ASan and UBSan), then the
# Windows build's unit, Win32 integration, end-to-end and package tests under Wine, then the
# 64-bit build's unit tests. Installs what is missing first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
jobs="$(nproc)"

echo "== native build and unit tests"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

echo "== fuzz targets (clang, libFuzzer), about 10 s each"
bash scripts/fuzz.sh 10

echo "== Windows builds (i686 and x86_64)"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs"
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$jobs"

echo "== Windows package (optimised build, stripped, zipped)"
# Built here, once, so that the package tests find the release build done.
bash scripts/package.sh

echo "== Wine: unit, Win32 integration, end-to-end and package tests"
# shellcheck source=wine-env.sh
source scripts/wine-env.sh "$root/build/wineprefix"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${MOBREY_XVFB_PID:-}" ]; then kill "$MOBREY_XVFB_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT
ctest --preset win64
ctest --preset win32

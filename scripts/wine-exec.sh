#!/usr/bin/env bash
# Runs a Windows program of the build under Wine; CTest uses it as the cross-compiling emulator.
set -e
exe="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ -z "${WINEPREFIX:-}" ]; then
  bindir="$(cd "$(dirname "$exe")" && pwd)"
  # shellcheck source=wine-env.sh
  source "$here/wine-env.sh" "$(dirname "$(dirname "$bindir")")/wineprefix"
fi
exec wine "$@"

#!/usr/bin/env bash
# The same sources give the same package: the zips of the usual release build folder and
# those of a fresh build folder elsewhere, built later, are equal byte for byte. A difference
# names the files inside that differ.
#   reproducible_test.sh SOURCE_DIR
set -euo pipefail
src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

version="$(sed -n 's/^project(Mobrey VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")"
[ -n "$version" ] || fail "no version in CMakeLists.txt"
bash "$src/scripts/package.sh" --out "$tmp/a" >"$tmp/a.log" 2>&1 ||
  { cat "$tmp/a.log" >&2; fail "scripts/package.sh failed"; }
# Another path and a later time: neither may show in the package.
sleep 1
bash "$src/scripts/package.sh" --build-dir "$tmp/elsewhere/build" --out "$tmp/b" >"$tmp/b.log" 2>&1 ||
  { cat "$tmp/b.log" >&2; fail "scripts/package.sh failed in a fresh build folder"; }

for zip in "Mobrey-$version-win32.zip" "Mobrey-$version-win32-symbols.zip"; do
  [ -f "$tmp/a/$zip" ] && [ -f "$tmp/b/$zip" ] || fail "$zip was not made"
  if ! cmp "$tmp/a/$zip" "$tmp/b/$zip"; then
    mkdir -p "$tmp/ua" "$tmp/ub"
    unzip -qo "$tmp/a/$zip" -d "$tmp/ua"
    unzip -qo "$tmp/b/$zip" -d "$tmp/ub"
    diff -rq "$tmp/ua" "$tmp/ub" >&2 || true
    fail "$zip differs between the two builds"
  fi
done
echo "reproducible: $(cd "$tmp/a" && sha256sum ./*.zip | tr '\n' ' ')"

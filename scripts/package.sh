#!/usr/bin/env bash
# Builds the Windows package: dist/Mobrey-<version>-win32.zip, to be unpacked into a folder
# of its own on Windows, and beside it dist/Mobrey-<version>-win32-symbols.zip with the
# debug information split off the two binaries, for reading crash reports. Each zip has its
# SHA-256 beside it (<zip>.sha256, in the form sha256sum writes and checks with -c), which
# users and package managers compare with what they downloaded.
#   scripts/package.sh [--build-dir DIR] [--out DIR]
# The same sources give the same two zips byte for byte, wherever and whenever they are
# built: the binaries carry no build paths and no link time, and every file in the zips has
# the time of the last commit (SOURCE_DATE_EPOCH, when set, instead) and a fixed place.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/win32-release"
out="$root/dist"
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build="$(realpath -m "$2")"; shift 2 ;;
    --out) out="$(realpath -m "$2")"; shift 2 ;;
    *) echo "usage: $0 [--build-dir DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done
cd "$root"

version="$(sed -n 's/^project(Mobrey VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || { echo "package: no version in CMakeLists.txt" >&2; exit 1; }
name="Mobrey-$version-win32"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 946684800)"
fi
# A zip holds local times from 1980 on; the zips are made in UTC, so any machine agrees.
[ "$SOURCE_DATE_EPOCH" -ge 315532800 ] || SOURCE_DATE_EPOCH=315532800
# objcopy writes this time into the PE headers of the files it rewrites.
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C

bash scripts/setup.sh >/dev/null
cmake --preset win32-release -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target Mobrey MobHook DefaultKeyFiles

stage="$build/package"
rm -rf "$stage"
mkdir -p "$stage/$name" "$stage/symbols" "$out"
objcopy=i686-w64-mingw32-objcopy
for f in Mobrey.exe MobHook.dll; do
  # The symbols go to a file of their own; the shipped binary names it (with its checksum),
  # so a debugger finds it when it lies beside the binary.
  $objcopy --only-keep-debug "$build/bin/$f" "$stage/symbols/$f.debug"
  $objcopy --strip-all "$build/bin/$f" "$stage/$f.stripped"
  (cd "$stage/symbols" && $objcopy --add-gnu-debuglink="$f.debug" "$stage/$f.stripped" "$stage/$name/$f")
  rm "$stage/$f.stripped"
done
cp "$build/bin/DefKey.200" "$build/bin/DefHtKey.200" "$stage/$name/"

# The help pages, when the sources have them.
help_lines=""
for page in docs/help/*.html; do
  [ -e "$page" ] || continue
  cp "$page" "$stage/$name/"
  help_lines+="$(printf '  %-15s %s' "$(basename "$page")" "使い方の説明（ブラウザーで開く）")"$'\n'
done

# The read-me as Notepad opens it on any Windows, whatever its language: UTF-8 with a byte
# order mark (without one, Notepad before Windows 10 1903 reads it in the ANSI code page)
# and CRLF line ends (before Windows 10 1809, Notepad shows LF-only text as one line).
readme="$stage/$name/README-ja.txt"
{
  printf '\xef\xbb\xbf'
  while IFS= read -r line || [ -n "$line" ]; do
    line="${line#$'\xef\xbb\xbf'}"
    line="${line%$'\r'}"
    case "$line" in
      @HELP@) [ -z "$help_lines" ] || printf '%s' "${help_lines//$'\n'/$'\r\n'}" ;;
      *) printf '%s\r\n' "${line//@VERSION@/$version}" ;;
    esac
  done < docs/package/README-ja.txt
} > "$readme"

# Fixed modes and times, names in a fixed order, no extra fields (-X: no Unix owners or
# extended times) and no folder entries (-D): the zip depends on the contents alone.
make_zip() { # folder, zip
  local zip="$2" files
  rm -f "$zip" "$zip.tmp"
  (
    cd "$1"
    find . -type f -exec chmod 0644 {} + -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    mapfile -t files < <(find . -type f -printf '%P\n' | sort)
    zip -X -D -9 -q "$zip.tmp" "${files[@]}"
  )
  mv "$zip.tmp" "$zip"
}
rm -f "$out/$name.zip.sha256" "$out/$name-symbols.zip.sha256"
make_zip "$stage/$name" "$out/$name.zip"
make_zip "$stage/symbols" "$out/$name-symbols.zip"

# Written after the zip is complete, through a temporary file: a hash file is never there
# for a zip it does not describe.
for zip in "$name.zip" "$name-symbols.zip"; do
  (cd "$out" && sha256sum "$zip" >"$zip.sha256.tmp" && mv "$zip.sha256.tmp" "$zip.sha256")
done

echo "package: $out/$name.zip"
(cd "$out" && cat "$name.zip.sha256" "$name-symbols.zip.sha256" && ls -l "$name.zip" "$name-symbols.zip")

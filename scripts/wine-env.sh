# Sourced, not run: prepares the environment in which Mobrey and its tests run under Wine.
#   source scripts/wine-env.sh PREFIX_DIR
# Sets WINEPREFIX, a Japanese locale (ANSI code page 932), a display (a virtual one when
# there is none), creates the prefix on first use and keeps one wineserver running, so that
# each later Wine process starts in a fraction of a second.

export WINEPREFIX="${WINEPREFIX:-$1}"
export WINEDEBUG="${WINEDEBUG:--all}"
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
# No Mono or Gecko download prompts, no desktop menu entries.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
# Wine finds the running server of a prefix through a folder in TMPDIR (the prefix's
# "wineserver" file names it): a shell with another TMPDIR would start a second server for
# the same prefix, whose programs see nothing of the first one's and draw an empty desktop
# over them. Every script of the project uses this one (scripts/run.sh too).
export TMPDIR=/tmp

# Imports registry lines (UTF-8, without the header) into the prefix; regedit reads UTF-16.
mobrey_reg_import() {
  local reg
  reg="$(mktemp)"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' "$@" | iconv -f UTF-8 -t UTF-16LE |
    { printf '\xff\xfe'; cat; } >"$reg"
  wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
  local ok=$?
  rm -f "$reg"
  return $ok
}

mobrey_display_works() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1
}

if ! mobrey_display_works; then
  for n in $(seq 90 499); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
      export MOBREY_XVFB_PID=$!
      export DISPLAY=":$n"
      for _ in $(seq 1 50); do mobrey_display_works && break; sleep 0.1; done
      break
    fi
  done
  export MOBREY_VIRTUAL_DISPLAY=1
  if ! mobrey_display_works; then
    # Without a display every window of the program and of the tests fails to open.
    echo "wine-env: no display and no virtual one could be started (Xvfb)" >&2
    return 1 2>/dev/null || exit 1
  fi
fi

mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w 2>/dev/null || true
fi
# Wine does not look for the fonts of Debian's fonts-wine where that package puts them; in
# the prefix's own Fonts folder it finds them (Marlett draws the caption buttons, which
# otherwise show as the letters 0, 1 and r).
if [ -d /usr/share/wine/fonts ] && [ -d "$WINEPREFIX/drive_c/windows/Fonts" ]; then
  for font in /usr/share/wine/fonts/*.ttf; do
    [ -e "$WINEPREFIX/drive_c/windows/Fonts/${font##*/}" ] || cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
fi
# The program's dialogs and lists ask for the Japanese Windows fonts by name; in a Wine
# prefix the IPA fonts stand in for them (without this Wine falls back to a fixed-width
# Gothic and captions get cut). Written once per prefix.
if [ ! -f "$WINEPREFIX/.mobrey-fonts" ]; then
  fonts_reg="$(mktemp)"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"ＭＳ Ｐゴシック"="IPAPGothic"' '"ＭＳ ゴシック"="IPAGothic"' \
    '"ＭＳ Ｐ明朝"="IPAPMincho"' '"ＭＳ 明朝"="IPAMincho"' >"$fonts_reg"
  iconv -f UTF-8 -t UTF-16LE "$fonts_reg" | { printf '\xff\xfe'; cat; } >"$fonts_reg.utf16"
  wine regedit /S "$(winepath -w "$fonts_reg.utf16")" >/dev/null 2>&1 && touch "$WINEPREFIX/.mobrey-fonts"
  rm -f "$fonts_reg" "$fonts_reg.utf16"
fi
# Menus, captions and message boxes use the fonts of the non-client metrics, and dialogs
# "MS Shell Dlg", which Wine's Japanese font substitutes turn into "MS UI Gothic"; neither is
# in a Wine prefix, and Wine falls back to the fixed-width IPAGothic, in which half-width
# katakana are hard to read. As on Windows, they are the proportional UI Gothic: the metrics
# name "MS UI Gothic" at 9 pt (bold for captions), and the IPA proportional Gothic stands in
# for it and for the other UI faces that programs ask for. Written once per prefix.
mobrey_logfont() { # WEIGHT FACE: a LOGFONTW, 9 pt (12 px at 96 DPI), Shift-JIS character set, as hex
  local weight face
  weight="$(printf '%08x' "$1" | sed 's/\(..\)\(..\)\(..\)\(..\)/\4,\3,\2,\1/')"
  face="$(printf '%s' "$2" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ',' |
    sed 's/^,//; s/,$//')"
  local pad=$((64 - ($(printf '%s' "$2" | iconv -f UTF-8 -t UTF-16LE | wc -c))))
  printf 'hex:f4,ff,ff,ff,00,00,00,00,00,00,00,00,00,00,00,00,%s,00,00,00,80,00,00,00,22,%s' \
    "$weight" "$face"
  for _ in $(seq 1 "$pad"); do printf ',00'; done
}
if [ ! -f "$WINEPREFIX/.mobrey-uifonts" ]; then
  ui_lines=('[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]')
  for face in 'MS UI Gothic' 'MS Shell Dlg' 'MS Shell Dlg 2' 'MS Sans Serif' 'Tahoma' 'Segoe UI'; do
    ui_lines+=("\"$face\"=\"IPAPGothic\"")
  done
  ui_lines+=('' '[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]')
  ui_lines+=("\"CaptionFont\"=$(mobrey_logfont 700 'MS UI Gothic')")
  for metric in SmCaptionFont MenuFont StatusFont MessageFont IconFont; do
    ui_lines+=("\"$metric\"=$(mobrey_logfont 400 'MS UI Gothic')")
  done
  mobrey_reg_import "${ui_lines[@]}" && touch "$WINEPREFIX/.mobrey-uifonts"
fi
# Copied texts are not all Japanese: on Windows the system links other fonts to the
# Japanese ones for the characters they lack (Korean, symbols). The same here, from Debian's
# Nanum and Symbola fonts, linked to the IPA fonts by their own family names and to the
# names the program asks for. Written once per prefix.
if [ ! -f "$WINEPREFIX/.mobrey-fontlink" ]; then
  links='NanumGothic.ttf,NanumGothic|Symbola_hint.ttf,Symbola||'
  hex="$(printf '%s' "$links" | tr '|' '\0' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v |
    tr -s ' \n' ',' | sed 's/^,//; s/,$//')"
  link_reg="$(mktemp)"
  {
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]'
    for face in 'IPA Pゴシック' 'IPAゴシック' 'ＭＳ Ｐゴシック' 'ＭＳ ゴシック'; do
      printf '"%s"=hex(7):%s\r\n' "$face" "$hex"
    done
  } >"$link_reg"
  iconv -f UTF-8 -t UTF-16LE "$link_reg" | { printf '\xff\xfe'; cat; } >"$link_reg.utf16"
  wine regedit /S "$(winepath -w "$link_reg.utf16")" >/dev/null 2>&1 && touch "$WINEPREFIX/.mobrey-fontlink"
  rm -f "$link_reg" "$link_reg.utf16"
fi
# A persistent server for as long as this environment lives; -p blocks while another server
# of the same prefix is running, so it goes to the background.
(wineserver -p >/dev/null 2>&1 &)
# Wine's own services start with the first Wine process of a server's life and keep that
# process's output open for as long as the server lives. Started here without any output,
# they cannot hold a test runner's pipes open (CTest would wait for them forever).
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

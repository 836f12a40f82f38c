#!/usr/bin/env bash
# Installs everything Mobrey needs to build on Linux and to run under Wine.
# Safe to run again: it only installs what is missing.
set -euo pipefail

need_pkgs=(
  cmake ninja-build g++ make pkg-config
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine32:i386 wine64
  xvfb x11-utils xdotool imagemagick xclip
  zip unzip
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-wine fonts-nanum fonts-symbola
  locales
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "setup: not root and no sudo; run as root:" >&2
    echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y ${need_pkgs[*]}" >&2
    exit 1
  fi
fi

missing=()
for p in "${need_pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: adding the i386 architecture (for wine32)"
  $SUDO dpkg --add-architecture i386
  missing+=(__update__)
fi

if [ ${#missing[@]} -gt 0 ]; then
  pkgs=()
  for p in "${missing[@]}"; do [ "$p" = __update__ ] || pkgs+=("$p"); done
  echo "setup: installing ${pkgs[*]:-(package lists only)}"
  $SUDO apt-get update -qq
  if [ ${#pkgs[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${pkgs[@]}" >/dev/null
  fi
fi

# Wine takes its ANSI code page from the locale; without a generated ja_JP.UTF-8
# it silently falls back to 1252 and every Japanese text turns to question marks.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "setup: generating the ja_JP.UTF-8 locale"
  if [ -f /etc/locale.gen ] && grep -q '^# *ja_JP.UTF-8' /etc/locale.gen; then
    $SUDO sed -i 's/^# *\(ja_JP.UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^ja_JP.UTF-8' /etc/locale.gen 2>/dev/null; then
    echo "ja_JP.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
echo "setup: ready"

#!/usr/bin/env bash
# Installs what cross-building Tovrel for Windows and testing it through Wine need on
# Debian 12, when it is missing. Given a build folder, it also prepares there what the tests
# need and the system lacks: a compiled Chinese locale, without which Wine's ANSI code page
# is not 936, and a Wine prefix of their own, made once.
#
#   bash scripts/setup-windows.sh [BUILD_DIR]
set -euo pipefail

packages=(
  cmake make                    # the build
  g++-mingw-w64-x86-64-posix    # the cross compiler, with posix threads
  googletest                    # GoogleTest's sources in /usr/src/googletest, built with the cross compiler
  wine wine64                   # runs the tests; Debian's Wine is 64-bit only without i386
  fonts-wine fonts-arphic-uming # Wine's own fonts, and a Song face for SimSun and 宋体
  xvfb xauth                    # a virtual X server for the test that drives the window
  locales                       # the sources of the Chinese locale that the tests compile
  nsis zip                      # the installer and the portable folder
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ $# -eq 0 ] && exit 0
build=$(realpath -m "$1")
mkdir -p "$build"

# zh_CN.UTF-8, compiled into the build folder and found through LOCPATH: Wine takes its ANSI
# code page from the locale, and one that glibc does not really have gives 936 but strips
# every byte of a file name to seven bits.
locale_dir="$build/locale"
if [ ! -f "$locale_dir/zh_CN.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$locale_dir"
  rm -rf "$locale_dir/zh_CN.UTF-8.new"
  # localedef exits with 1 when it only warns; the compiled files tell whether it worked.
  localedef -i zh_CN -f UTF-8 "$locale_dir/zh_CN.UTF-8.new" || true
  [ -f "$locale_dir/zh_CN.UTF-8.new/LC_CTYPE" ] || { echo "localedef failed" >&2; exit 1; }
  rm -rf "$locale_dir/zh_CN.UTF-8"
  mv "$locale_dir/zh_CN.UTF-8.new" "$locale_dir/zh_CN.UTF-8"
fi

export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
# No Mono or Gecko: their installers would ask for a download.
export WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH="$locale_dir"
# The prefix is made under the locale the tests run in. LC_ALL is given to each command, not
# to this shell, which would look for the locale without LOCPATH and warn.
chinese() { LC_ALL=zh_CN.UTF-8 "$@"; }

# A prefix is ready once every step below has run; one left half-made is made again.
[ -f "$WINEPREFIX/.tovrel-ready" ] && exit 0
trap 'wineserver -k 2>/dev/null || true' EXIT
rm -rf "$WINEPREFIX"
echo "Making a Wine prefix in $WINEPREFIX"
chinese wineboot -i </dev/null >"$build/wineboot.log" 2>&1
# Without a window manager, every window that closes would wait for one.
chinese wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
# fontconfig maps neither SimSun nor 宋体 to a Chinese font.
for family in SimSun 宋体; do
  chinese wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$family" /d 'AR PL UMing CN' /f \
    </dev/null >/dev/null 2>&1
done
# Debian's Wine does not load its own fonts (Tahoma among them) from where it installs them.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# The registry reaches the disk when the server ends.
wineserver -w
touch "$WINEPREFIX/.tovrel-ready"

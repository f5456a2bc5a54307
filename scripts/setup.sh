#!/usr/bin/env bash
# Installs, on Debian 12, the packages of the named sets that are missing: as root through
# apt-get itself, as any other user through sudo.
#
#   bash scripts/setup.sh SET...         install what SET needs (and the sets it builds on)
#   bash scripts/setup.sh --list SET...  print those packages, one a line, and install nothing
#
# Each make goal names the set it needs (see the Makefile), so that starting the program does
# not install the compilers and servers that only the tests, the fuzzers or the benchmark use.
set -euo pipefail

declare -A base includes packages

# cmake, g++ and make are what every build needs.
packages[build]="cmake g++ make"

# The program: Qt 6 Widgets with moc, uic and rcc; lrelease, which compiles the open dialog's
# own translations; the platform plugin that opens its window; the Song-style Chinese font
# the window asks for; Qt's own texts (the dialog's and the boxes' buttons and messages) in
# the user's language; xdg-open, which the link at the foot of the window opens its page with;
# fontconfig's headers, which the boxes ask for the system's sans serif; Abseil's flat hash
# table, which holds a folder's names letter case aside during a batch.
base[run]=build
packages[run]="qt6-base-dev qt6-l10n-tools qt6-qpa-plugins fonts-arphic-uming qt6-translations-l10n"
packages[run]+=" xdg-utils libfontconfig-dev"

# The fuzzers: libFuzzer with AddressSanitizer and UBSan, in clang 14.
base[fuzz]=build
packages[fuzz]="clang-14 libclang-rt-14-dev"

# The tests: GoogleTest; fusermount, and vfat, exFAT and NTFS volumes through FUSE for the
# file-system tests (mkfs.vfat and fusefat, mkfs.exfat and mount.exfat-fuse, mkntfs and
# ntfs-3g); sshd, ssh-keygen and sshfs for a folder served over SSH on 127.0.0.1. They drive
# the real window, so they need what the program needs, and `make test` replays each
# fuzzer's seeds.
base[test]=run
includes[test]=fuzz
packages[test]="libgtest-dev libgmock-dev fuse3 dosfstools fusefat exfatprogs exfat-fuse ntfs-3g"
packages[test]+=" openssh-server openssh-client sshfs"
# The Chinese locales' sources, which a test compiles to convert as zh_CN.GBK and zh_CN.GB18030.
packages[test]+=" locales"
# A virtual X server and a window manager, which frames the window as a desktop does.
packages[test]+=" xvfb xauth openbox"

# The benchmark: the program's window on a virtual X server.
base[bench]=run
packages[bench]="xvfb xauth"

# The checks of format, naming and function complexity. clang-tidy reads how the program's
# sources are compiled, so `make tidy` also names the run set.
packages[lint]="clang-format clang-tidy-14"

# The Debian package and its checks: the program's build; dpkg-shlibdeps and dpkg-buildflags
# (dpkg-dev) and file, which CPack uses to find the program's libraries; lintian,
# desktop-file-validate and appstreamcli.
base[package]=build
packages[package]="qt6-base-dev qt6-l10n-tools libfontconfig-dev dpkg-dev file lintian desktop-file-utils"
packages[package]+=" appstream"

usage() {
  echo "usage: bash scripts/setup.sh [--list] SET..." >&2
  echo "sets: run test fuzz bench lint package" >&2
  exit 2
}

# Every package of a set, of the set it builds on and of those it includes.
packages_of() {
  local set=$1
  [ -n "${base[$set]:-}" ] && packages_of "${base[$set]}"
  local included names one
  read -ra included <<<"${includes[$set]:-}"
  for one in "${included[@]}"; do packages_of "$one"; done
  read -ra names <<<"${packages[$set]}"
  printf '%s\n' "${names[@]}"
}

list_only=false
if [ "${1:-}" = "--list" ]; then
  list_only=true
  shift
fi
[ $# -gt 0 ] || usage
wanted=()
for set in "$@"; do
  # The build set is only a base of the others, not a goal of its own.
  if [ "$set" = build ] || [ -z "${packages[$set]:-}" ]; then
    echo "unknown set: $set" >&2
    usage
  fi
  mapfile -t -O ${#wanted[@]} wanted < <(packages_of "$set")
done
mapfile -t wanted < <(printf '%s\n' "${wanted[@]}" | awk '!seen[$0]++')

if $list_only; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
# Through env, because sudo leaves the caller's environment behind.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what building and testing Tovrel needs on Debian 12, when it is missing.
set -euo pipefail

packages=(
  cmake g++ make            # the build
  libgtest-dev libgmock-dev # the tests
  qt6-base-dev              # the window: Qt 6 Widgets, with moc, uic and rcc
  fonts-arphic-uming        # the Song-style Chinese font the window asks for
  qt6-translations-l10n     # Qt's own texts (dialog buttons, messages) in the user's language
  clang-14 libclang-rt-14-dev  # the fuzzers (libFuzzer)
  xvfb xauth                # the benchmark's window on a virtual X server
  fuse3                     # fusermount, to unmount the FUSE volumes of the file-system tests
  dosfstools fusefat        # a vfat volume through FUSE for those tests (mkfs.vfat, fusefat)
  exfatprogs exfat-fuse     # an exFAT volume through FUSE for those tests (mkfs.exfat, mount.exfat-fuse)
  ntfs-3g                   # an NTFS volume through FUSE for those tests (mkntfs, ntfs-3g)
  clang-format clang-tidy-14  # the checks of format, naming and complexity
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Puts the Windows program into one folder three ways: the program itself, a portable zip
# that runs from wherever it is unpacked, and an installer with a Start-menu entry and an
# uninstaller. The build runs it after linking tovrel.exe.
#
#   bash scripts/make-windows-packages.sh TOVREL_EXE VERSION OUT_DIR COPYRIGHT
#
# COPYRIGHT is the installer's copyright line, as the program's version information has it.
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 TOVREL_EXE VERSION OUT_DIR COPYRIGHT" >&2; exit 2; }
exe=$(realpath "$1")
version=$2
out=$(realpath -m "$3")
copyright=$4
root=$(realpath "$(dirname "$0")/..")

mkdir -p "$out"
# What users get carries no debugging information: it is a quarter of the size.
x86_64-w64-mingw32-strip -o "$out/tovrel.exe" "$exe"

# The portable zip holds one folder with the program; it writes nothing beside itself.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/Tovrel-$version"
cp "$out/tovrel.exe" "$stage/Tovrel-$version/tovrel.exe"
rm -f "$out/tovrel-$version-win64-portable.zip"
(cd "$stage" && zip -q -X -r "$out/tovrel-$version-win64-portable.zip" "Tovrel-$version")

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DEXE="$out/tovrel.exe" \
  -DICON="$root/app/resources/tovrel.ico" -DCOPYRIGHT="$copyright" -DOUTFILE="$out/tovrel-$version-win64-setup.exe" \
  "$root/app-win/tovrel.nsi"

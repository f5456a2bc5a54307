#!/usr/bin/env bash
# Installs the Windows program silently into a folder of its own under Wine, checks the
# program, its Start-menu entry and its entry among the installed programs, then uninstalls
# it and checks that all three are gone. Run by ctest under scripts/test-windows.sh.
#
#   bash tests-win/check-installer.sh SETUP_EXE
set -euo pipefail

setup=$1
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovrel'
dir_win="C:\\tovrel-installer-test-$$"
dir=$(winepath -u "$dir_win" 2>/dev/null)
menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tovrel' 2>/dev/null)
fail() { echo "FAILED: $*" >&2; exit 1; }
trap 'rm -rf "$dir"' EXIT

# NSIS takes the target folder as the last argument, unquoted.
wine "$setup" /S "/D=$dir_win" </dev/null >/dev/null 2>&1 || fail "the installer exited with $?"
[ -f "$dir/tovrel.exe" ] || fail "no tovrel.exe in $dir"
[ -f "$dir/uninstall.exe" ] || fail "no uninstaller in $dir"
[ -f "$menu/Tovrel.lnk" ] || fail "no Start-menu entry"
wine reg query "$key" /v UninstallString </dev/null 2>/dev/null | grep -q 'uninstall.exe' ||
  fail "the program is not listed among the installed programs"

# The uninstaller copies itself away and goes on in the background.
wine "$dir/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller exited with $?"
for _ in $(seq 200); do
  [ ! -e "$dir" ] && [ ! -e "$menu/Tovrel.lnk" ] && break
  sleep 0.1
done
[ ! -e "$dir/tovrel.exe" ] || fail "tovrel.exe is still installed"
[ ! -e "$menu/Tovrel.lnk" ] || fail "the Start-menu entry is still there"
if wine reg query "$key" </dev/null >/dev/null 2>&1; then fail "the program is still listed"; fi
echo "1 passed, 0 failed"

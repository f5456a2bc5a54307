#!/usr/bin/env bash
# Installs the Windows program silently under Wine three ways: for every user into a folder
# of its own, for the current user alone as a user without administrator rights (the
# Administrators group made deny-only), and for the current user alone by /CurrentUser.
# Each time it checks the program, its Start-menu and "Send to" entries, its entry among the
# installed programs with its size, and the copyright line of the installer and the
# program; then it uninstalls as Windows' list of programs does and checks that all of it is
# gone. Run by ctest under scripts/test-windows.sh.
#
#   bash tests-win/check-installer.sh SETUP_EXE CHECK_TOOL_EXE
#
# CHECK_TOOL_EXE is win_installer_check_tool (tests-win/InstallerCheckTool.cpp).
set -euo pipefail

setup=$1
tool=$2
root=$(realpath "$(dirname "$0")/..")
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovrel'
fail() { echo "FAILED: $*" >&2; exit 1; }
# An installer or uninstaller that waits for an answer (a box that a silent run still shows)
# fails the test instead of hanging it.
run() { timeout 120 "$@"; }
unix_path() { winepath -u "$1" 2>/dev/null; }
# A variable of Wine's environment, as a Windows path.
windows_variable() { wine cmd /c "echo %$1%" </dev/null 2>/dev/null | tr -d '\r'; }

all_users_dir_win="C:\\tovrel-installer-test-$$"
user_dir_win="$(windows_variable LOCALAPPDATA)\\Programs\\Tovrel"
all_users_menu=$(unix_path "$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\Tovrel")
user_menu=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Tovrel")
send_to=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\SendTo")
# The program's and the installer's copyright line names the holder and the year that the
# package's copyright file states for the whole source.
copyright="Copyright (C) $(sed -n 's/^Copyright: //p' "$root/packaging/copyright" | head -n 1)"

cleanup() {
  rm -rf "$(unix_path "$all_users_dir_win")" "$(unix_path "$user_dir_win")" \
    "$all_users_menu" "$user_menu" "$send_to/Tovrel.lnk"
  wine reg delete "HKLM\\$key" /f </dev/null >/dev/null 2>&1 || true
  wine reg delete "HKCU\\$key" /f </dev/null >/dev/null 2>&1 || true
}
trap cleanup EXIT
cleanup

# The value NAME of the program's entry in the registry root ROOT (HKLM or HKCU); empty
# when there is none.
entry_value() {
  { wine reg query "$1\\$key" /v "$2" </dev/null 2>/dev/null || true; } | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
listed() { wine reg query "$1\\$key" </dev/null >/dev/null 2>&1; }

version_value() {
  { wine "$tool" version-value "$1" "$2" </dev/null 2>/dev/null || true; } | tr -d '\r'
}

# Checks an installation into DIR_WIN, listed under ROOT, with its Start-menu entry in MENU;
# OTHER_ROOT lists nothing.
check_installed() {
  local what=$1 dir_win=$2 root_key=$3 other_root=$4 menu=$5
  local dir
  dir=$(unix_path "$dir_win")
  [ -f "$dir/tovrel.exe" ] || fail "$what: no tovrel.exe in $dir"
  [ -f "$dir/uninstall.exe" ] || fail "$what: no uninstaller in $dir"
  [ -f "$menu/Tovrel.lnk" ] || fail "$what: no Start-menu entry in $menu"
  [ -f "$send_to/Tovrel.lnk" ] || fail "$what: no \"Send to\" entry in $send_to"
  grep -qaF "$dir_win\\tovrel.exe" "$send_to/Tovrel.lnk" ||
    fail "$what: the \"Send to\" entry does not start $dir_win\\tovrel.exe"
  [ "$(entry_value "$root_key" InstallLocation)" = "$dir_win" ] ||
    fail "$what: $root_key does not list the program in $dir_win"
  [ "$(entry_value "$root_key" UninstallString)" = "\"$dir_win\\uninstall.exe\"" ] ||
    fail "$what: $root_key has no uninstaller for the program"
  if listed "$other_root"; then fail "$what: $other_root lists the program too"; fi
  # The size in KiB of what was installed, as the list of programs shows it.
  local estimated bytes
  estimated=$(entry_value "$root_key" EstimatedSize)
  [ -n "$estimated" ] || fail "$what: no EstimatedSize"
  bytes=$(($(stat -c %s "$dir/tovrel.exe") + $(stat -c %s "$dir/uninstall.exe")))
  [ $((estimated)) -ge $((bytes / 1024 - 1)) ] && [ $((estimated)) -le $((bytes / 1024 + 1)) ] ||
    fail "$what: EstimatedSize is $((estimated)) KiB for $bytes bytes"
  [ "$(version_value "$dir_win\\tovrel.exe" LegalCopyright)" = "$copyright" ] ||
    fail "$what: tovrel.exe's copyright line is not \"$copyright\""
}

# Uninstalls as the list of programs does, with its quiet command line, and checks that the
# installation is gone. The uninstaller copies itself away and goes on in the background.
uninstall_and_check() {
  local what=$1 dir_win=$2 root_key=$3 menu=$4 runner=("${@:5}")
  local dir quiet
  dir=$(unix_path "$dir_win")
  quiet=$(entry_value "$root_key" QuietUninstallString)
  [ "$quiet" = "\"$dir_win\\uninstall.exe\" /S" ] || fail "$what: the quiet uninstall is '$quiet'"
  run "${runner[@]}" "$dir_win\\uninstall.exe" /S </dev/null >/dev/null 2>&1 ||
    fail "$what: the uninstaller exited with $?"
  for _ in $(seq 200); do
    [ ! -e "$dir" ] && [ ! -e "$menu/Tovrel.lnk" ] && break
    sleep 0.1
  done
  [ ! -e "$dir" ] || fail "$what: $dir is still there"
  [ ! -e "$menu" ] || fail "$what: the Start-menu folder is still there"
  [ ! -e "$send_to/Tovrel.lnk" ] || fail "$what: the \"Send to\" entry is still there"
  if listed "$root_key"; then fail "$what: $root_key still lists the program"; fi
}

[ "$(version_value "$(winepath -w "$setup" 2>/dev/null)" LegalCopyright)" = "$copyright" ] ||
  fail "the installer's copyright line is not \"$copyright\""

# For every user, into a folder named on the command line (NSIS takes it last, unquoted).
what="for every user"
run wine "$setup" /S "/D=$all_users_dir_win" </dev/null >/dev/null 2>&1 || fail "$what: the installer exited with $?"
check_installed "$what" "$all_users_dir_win" HKLM HKCU "$all_users_menu"
uninstall_and_check "$what" "$all_users_dir_win" HKLM "$all_users_menu" wine

# A user without administrator rights gets the installation for that user alone, in the
# user's own programs folder, without being asked; so does the uninstall.
what="as a user without administrator rights"
standard_user=(wine "$tool" as-standard-user)
run "${standard_user[@]}" "$(winepath -w "$setup" 2>/dev/null)" /S </dev/null >/dev/null 2>&1 ||
  fail "$what: the installer exited with $?"
check_installed "$what" "$user_dir_win" HKCU HKLM "$user_menu"
[ ! -e "$all_users_menu" ] || fail "$what: a Start-menu entry for every user"
uninstall_and_check "$what" "$user_dir_win" HKCU "$user_menu" "${standard_user[@]}"

# An administrator installs for the current user alone with /CurrentUser.
what="with /CurrentUser"
run wine "$setup" /S /CurrentUser </dev/null >/dev/null 2>&1 || fail "$what: the installer exited with $?"
check_installed "$what" "$user_dir_win" HKCU HKLM "$user_menu"
uninstall_and_check "$what" "$user_dir_win" HKCU "$user_menu" wine
echo "3 passed, 0 failed"

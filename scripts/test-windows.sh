#!/usr/bin/env bash
# Runs the Windows program's tests through Wine: prepares the build folder's locale and Wine
# prefix when they are missing, starts a virtual X server for the test that drives the
# window, runs ctest, and stops Wine's server and the X server however it ends.
#
#   bash scripts/test-windows.sh BUILD_DIR
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")
bash "$(dirname "$0")/setup-windows.sh" "$build"

export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH="$build/locale"
# Wine's ANSI code page is then 936, and file names are stored as UTF-8 on the disk. LC_ALL
# is given to each command, not to this shell, which would look for the locale without
# LOCPATH and warn.
chinese() { LC_ALL=zh_CN.UTF-8 "$@"; }

xvfb_pid=""
display_file=""
stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  [ -z "$display_file" ] || rm -f "$display_file"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Xvfb picks a free display itself and writes its number once it accepts connections.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>"$build/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start (see $build/xvfb.log)" >&2; exit 1; }
  sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$display_file")"

# One server for every test, and Wine's background services started before any test:
# started by a test, they would inherit its output pipe, and ctest would wait for them.
chinese wineserver -p
chinese wine cmd /c exit </dev/null >/dev/null 2>&1

# Now and then Wine fails to start one of many test processes started at once (it ends
# with no output at all); such a test runs once more, and only one that fails twice fails.
chinese ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2

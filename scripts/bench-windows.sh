#!/usr/bin/env bash
# Runs the Windows program's benchmark through Wine, in the Wine prefix and under the locale
# that the tests use (scripts/test-windows.sh), on a virtual X server for the window, and
# stops Wine's server and the X server however it ends. Its options go to the benchmark.
#
#   bash scripts/bench-windows.sh BUILD_DIR [--sizes 10000] [--runs 5] [--modes ...] [--dir ...]
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [OPTIONS]" >&2; exit 2; }
build=$(realpath "$1")
shift
bash "$(dirname "$0")/setup-windows.sh" "$build"

export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH="$build/locale"
# Wine's ANSI code page is then 936, as in the tests.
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

# One server for the whole benchmark, with Wine's background services started before it.
chinese wineserver -p
chinese wine cmd /c exit </dev/null >/dev/null 2>&1

# What Wine does not tell: the machine, and the file systems of the default folders.
echo "$(uname -sr), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
for folder in "$(dirname "$build")/bench-files" /dev/shm; do
  [ -d "$folder" ] && echo "$folder: $(stat -f -c %T "$folder")"
done
chinese wine "$build/bench-win/tovrel_bench_win.exe" "$@"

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
source "$(dirname "$0")/wine-session.sh"
wine_session "$build"

# What Wine does not tell: the machine, and the file systems of the default folders.
echo "$(uname -sr), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
for folder in "$(dirname "$build")/bench-files" /dev/shm; do
  [ -d "$folder" ] && echo "$folder: $(stat -f -c %T "$folder")"
done
chinese wine "$build/bench-win/tovrel_bench_win.exe" "$@"

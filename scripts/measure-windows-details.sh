#!/usr/bin/env bash
# Measures how long the Windows program's question takes to open its details, scroll them
# to their end, sort and filter them, for a batch of FILES files (100,000 unless given; one
# in a hundred has the suffix already, and keeps its name, as does the file whose new name
# it is),
# under Wine on a virtual X server (tests-win/DetailsOpenMeasure.cpp tells why the folder of
# many files comes in only once the sample is chosen).
#
#   bash scripts/measure-windows-details.sh BUILD_DIR [FILES]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [FILES]" >&2; exit 2; }
build=$(realpath "$1")
files=${2:-100000}
source scripts/wine-session.sh
wine_session "$build"

work=$(mktemp -d)
wine_session_cleanup() { rm -rf "$work"; }
folder="$work/batch"
mkdir "$folder" "$work/many"
touch "$folder/f000000.txt"
(cd "$work/many" && seq -f 'f%06g.txt' 0 $((files - 1)) | xargs touch &&
  seq -f 'f%06g_x.txt' 50 100 $((files - 1)) | xargs touch)

chinese wine "$build/tests-win/details_open_measure.exe" "$build/app-win/tovrel.exe" "$folder" &
measure_pid=$!
for _ in $(seq 600); do [ -e "$folder.browsed" ] && break; sleep 0.1; done
[ -e "$folder.browsed" ] || { echo "the sample was not browsed" >&2; exit 1; }
# The program has the batch folder open as its current one: Linux lets it move all the same.
mv "$folder" "$work/one" && mv "$work/many" "$folder"
wait "$measure_pid"

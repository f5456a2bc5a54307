#!/usr/bin/env bash
# Runs the Windows program's tests through Wine: prepares the build folder's locale and Wine
# prefix when they are missing, starts a virtual X server for the test that drives the
# window, runs ctest, and stops Wine's server and the X server however it ends.
#
#   bash scripts/test-windows.sh BUILD_DIR
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")
source "$(dirname "$0")/wine-session.sh"
wine_session "$build"

# Now and then Wine fails to start one of many test processes started at once (it ends
# with no output at all); such a test runs once more, and only one that fails twice fails.
chinese ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2

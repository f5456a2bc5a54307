#!/usr/bin/env bash
# Takes docs/window-windows.png: the Windows program's window under Wine on a virtual X
# server, as a user sees it. Uses the build folder's Wine prefix and locale, which
# scripts/setup-windows.sh prepares. Given a DPI, it takes docs/window-windows-DPIdpi.png
# at that DPI: Wine takes its DPI from LogPixels in HKCU\Control Panel\Desktop, which is
# set for the time of the screenshot and removed again (the prefix that
# scripts/setup-windows.sh makes has none).
#
#   bash scripts/screenshot-windows.sh BUILD_DIR [DPI]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || [ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR [DPI]" >&2; exit 2; }
build=$(realpath "$1")
dpi=${2:-}
output=docs/window-windows.png
[ -z "$dpi" ] || output="docs/window-windows-${dpi}dpi.png"
desktop_key='HKCU\Control Panel\Desktop'
wine_session_cleanup() {
  [ -z "$dpi" ] || chinese wine reg delete "$desktop_key" /v LogPixels /f </dev/null >/dev/null 2>&1
}
source scripts/wine-session.sh
wine_session "$build"
export LC_ALL=zh_CN.UTF-8
if [ -n "$dpi" ]; then
  wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
fi
wine "$build/app-win/tovrel.exe" </dev/null >/dev/null 2>&1 &
id=""
for _ in $(seq 100); do
  id=$(xdotool search --onlyvisible --name 'Tovrel' 2>/dev/null | head -n 1) && [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "the window did not open" >&2; exit 1; }
# Wine draws the frame itself: the X window is the whole window, frame and title bar included.
sleep 1
eval "$(xdotool getwindowgeometry --shell "$id")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "wrote $output"

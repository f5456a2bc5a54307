#!/usr/bin/env bash
# Takes docs/preview-windows.png: the Windows program's question with its details open,
# under Wine on a virtual X server, as a user sees it. The keyboard alone browses to a
# sample, chooses to add a suffix, presses Rename and opens the details. Uses the build
# folder's Wine prefix and locale, which scripts/setup-windows.sh prepares.
#
#   bash scripts/screenshot-windows-details.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")
source scripts/wine-session.sh
wine_session "$build"
export LC_ALL=zh_CN.UTF-8

# A camera's folder on drive C:, made from the host: under the UTF-8 locale Wine keeps the
# names as UTF-8 on the disk. One file has the suffix already, and one new name is taken.
photos="$WINEPREFIX/drive_c/photos"
wine_session_cleanup() { rm -rf "$photos"; }
rm -rf "$photos"
mkdir -p "$photos"
for i in $(seq -w 1 24); do touch "$photos/IMG_00$i.jpg"; done
touch "$photos/IMG_0007_s.jpg" "$photos/春节全家福.jpg" "$photos/西湖.jpg" "$photos/说明.txt"
mkdir "$photos/IMG_0012_s.jpg"

wine "$build/app-win/tovrel.exe" </dev/null >/dev/null 2>&1 &

# Waits for a visible window whose title holds $1 and prints its id.
window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window \"$1\"" >&2; exit 1; }
  echo "$id"
}
keys() {
  xdotool key --delay 80 "$@"
  sleep 0.3
}

main=$(window 'Tovrel')
sleep 0.5
xdotool windowfocus "$main"
# The focus starts in the sample field: Rename, the prefix field, then Browse.
keys Tab Tab Tab Return
window '打开' >/dev/null
sleep 0.5
xdotool type --delay 20 'C:\photos\IMG_0001.jpg'
keys Return
sleep 0.5
# Browse, the mode group (the down arrow selects the suffix), the suffix field.
keys Tab Down Tab
xdotool type --delay 20 '_s'
# The find and replace fields, the sample field, Rename.
keys Tab Tab Tab Tab Return
question=$(window '确认吗')
sleep 0.5
# Yes has the focus: No, then the details button.
keys Tab Tab space
sleep 1
# Wine draws the frame itself: the X window is the whole window, frame and title bar included.
eval "$(xdotool getwindowgeometry --shell "$question")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/preview-windows.png
echo "wrote docs/preview-windows.png"
keys Escape

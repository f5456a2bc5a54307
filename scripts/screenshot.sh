#!/usr/bin/env bash
# Takes the README's pictures on a virtual X server, as a user sees them: docs/window.png
# (the window), docs/question.png (the question with its details shown) and
# docs/summary.png (the summary with its undo button), from a batch in a folder of its own.
# Needs xvfb, xdotool, imagemagick and openbox (a window manager, which frames the windows
# and hands the boxes the keyboard).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/app/tovrel}")
docs=$(realpath docs)
photos=$(mktemp -d)
trap 'rm -rf "$photos"' EXIT
for name in DSC_0003.JPG DSC_0001.JPG DSC_0010.JPG DSC_0002.JPG dsc_0004.jpg IMG_0001.jpg notes.txt; do
  : > "$photos/$name"
done
xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" bash -c "
  set -e
  # The window that has the focus, with the frame the window manager gives it.
  shoot() {
    sleep 1
    import -frame -window \"\$(xdotool getactivewindow)\" \"\$1\"
  }
  openbox & wm=\$!
  sleep 0.5
  cd '$photos'
  '$program' & pid=\$!
  for _ in \$(seq 50); do
    id=\$(xdotool search --onlyvisible --name 'Tovrel' 2>/dev/null | head -n 1) && [ -n \"\$id\" ] && break
    sleep 0.1
  done
  sleep 1
  xdotool windowactivate --sync \"\$id\" 2>/dev/null || xdotool windowfocus --sync \"\$id\"
  shoot '$docs/window.png'
  # Browse (the dialog opens in the current folder), the first mode, a prefix, Rename.
  xdotool key Tab Tab Tab Return; sleep 1
  xdotool type --delay 20 DSC_0001.JPG; xdotool key Return; sleep 1
  xdotool key Tab space shift+Tab shift+Tab; xdotool type --delay 20 img_
  xdotool key shift+Tab Return; sleep 1
  # The question's own button that shows the details, then Yes.
  xdotool key Tab Tab space
  shoot '$docs/question.png'
  xdotool key alt+y
  shoot '$docs/summary.png'
  xdotool key Return
  sleep 0.5
  kill \$pid \$wm
"
echo "wrote docs/window.png, docs/question.png and docs/summary.png"

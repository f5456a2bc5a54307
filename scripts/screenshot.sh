#!/usr/bin/env bash
# Takes docs/window.png: the program's window on a virtual X server, as a user sees it.
# Needs xvfb, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/tovrel}
xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" bash -c "
  '$program' & pid=\$!
  for _ in \$(seq 50); do
    id=\$(xdotool search --onlyvisible --name 'Tovrel' 2>/dev/null | head -n 1) && [ -n \"\$id\" ] && break
    sleep 0.1
  done
  sleep 1
  eval \$(xdotool getwindowgeometry --shell \"\$id\")
  import -window root -crop \${WIDTH}x\${HEIGHT}+\${X}+\${Y} +repage docs/window.png
  kill \$pid
"
echo "wrote docs/window.png"

#!/bin/sh
# Runs the window's test program (the first argument, with the rest as its arguments) on a
# virtual X server of 1024x600 under openbox, a window manager that frames the window some
# time after it is shown, as a desktop does; Qt's offscreen platform knows the frame at once.
# The tests see TOVREL_TEST_FRAMED and expect a frame. Needs xvfb-run, xauth and openbox.
set -eu
status=$(mktemp)
trap 'rm -f "$status"' EXIT
echo 1 > "$status"
command=$(printf "'%s' " "$@")
# openbox starts the tests once it manages the screen, and ends when they end.
TOVREL_TEST_FRAMED=1 xvfb-run -a -s "-screen 0 1024x600x24 -dpi 96" \
  openbox --startup "sh -c \"$command; echo \\\$? > '$status'; openbox --exit\""
exit "$(cat "$status")"

# Sourced by the scripts that run the Windows program under Wine: the build folder's Wine
# prefix and Chinese locale (scripts/setup-windows.sh prepares both), a virtual X server of
# their own, and one Wine server with Wine's background services already started (started
# by a test, they would inherit its output pipe, and the reader would wait for them). All of
# it stops again however the script ends; a script with more to undo defines
# wine_session_cleanup, which runs first.
#
#   source scripts/wine-session.sh
#   wine_session BUILD_DIR

# Runs a command under the Chinese locale, in which Wine's ANSI code page is 936 and file
# names are stored as UTF-8 on the disk. It is given to each command, not to the shell,
# which would look for the locale without LOCPATH and warn.
chinese() { LC_ALL=zh_CN.UTF-8 "$@"; }

wine_session_stop() {
  if declare -F wine_session_cleanup >/dev/null; then wine_session_cleanup || true; fi
  wineserver -k 2>/dev/null || true
  if [ -n "${wine_xvfb_pid:-}" ]; then
    kill "$wine_xvfb_pid" 2>/dev/null || true
    wait "$wine_xvfb_pid" 2>/dev/null || true
  fi
  [ -z "${wine_display_file:-}" ] || rm -f "$wine_display_file"
}

wine_session() {
  local build=$1
  bash "$(dirname "${BASH_SOURCE[0]}")/setup-windows.sh" "$build"
  export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export LOCPATH="$build/locale"
  trap wine_session_stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP

  # Xvfb picks a free display itself and writes its number once it accepts connections.
  wine_display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$wine_display_file" \
    2>"$build/xvfb.log" &
  wine_xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$wine_display_file" ] && break
    kill -0 "$wine_xvfb_pid" 2>/dev/null ||
      { echo "Xvfb did not start (see $build/xvfb.log)" >&2; exit 1; }
    sleep 0.1
  done
  [ -s "$wine_display_file" ] || { echo "Xvfb gave no display" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$wine_display_file")"

  # A server left over from an earlier run of this prefix would refuse to start a second one.
  chinese wineserver -w 2>/dev/null || true
  chinese wineserver -p
  chinese wine cmd /c exit </dev/null >/dev/null 2>&1
}

#!/bin/sh
# Runs the command given on the X display of $DISPLAY under a window manager (openbox), as a
# user's desktop would: windows get frames and title bars and are placed by the manager. The
# command starts once the manager has taken the display; without openbox it runs alone.
if ! command -v openbox >/dev/null 2>&1; then
  echo "with-window-manager.sh: openbox not found, running without a window manager" >&2
  exec "$@"
fi
# The manager runs with the system's settings, in a home of its own: a user's own openbox
# configuration and themes (a rule that maximises every window, other frames) would change
# what the tests see, and its log does not go into the user's home.
home=$(mktemp -d) || exit 1
wm=
# Ends the manager and removes its home, however the script ends.
end() {
  if [ -n "$wm" ]; then
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
  fi
  rm -rf "$home"
}
trap end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# The manager's start-up command is split at blanks: the file it touches is named to it in
# the environment, so that a temporary folder with a blank in its path does not split it.
ready="$home/ready"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
  XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_DIRS=/etc/xdg \
  XDG_DATA_DIRS=/usr/local/share:/usr/share WM_READY_FILE="$ready" \
  openbox --sm-disable --startup 'sh -c "touch \"\$WM_READY_FILE\""' >/dev/null 2>&1 &
wm=$!
# Waits until the manager has taken the display (1,200 looks, a minute at the least): a
# manager that has ended, or has not come by then, fails the run instead of letting the tests
# go on without it.
i=0
while [ ! -e "$ready" ] && [ $i -lt 1200 ] && kill -0 "$wm" 2>/dev/null; do
  sleep 0.05
  i=$((i + 1))
done
if [ ! -e "$ready" ]; then
  echo "with-window-manager.sh: openbox did not take the display" >&2
  exit 1
fi
"$@"

#!/bin/sh
# Runs the command given on the X display of $DISPLAY under a window manager (openbox), as a
# user's desktop would: windows get frames and title bars and are placed by the manager. The
# command starts once the manager has taken the display; without openbox it runs alone.
if ! command -v openbox >/dev/null 2>&1; then
  echo "with-window-manager.sh: openbox not found, running without a window manager" >&2
  exec "$@"
fi
# The manager's start-up command is split at blanks: the file it touches is named to it in
# the environment, so that a temporary folder with a blank in its path does not split it.
ready=$(mktemp -u)
WM_READY_FILE="$ready" openbox --sm-disable --startup 'sh -c "touch \"\$WM_READY_FILE\""' \
  >/dev/null 2>&1 &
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
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  rm -f "$ready"
  exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
rm -f "$ready"
exit $status

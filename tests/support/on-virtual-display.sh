#!/bin/sh
# Runs a command on a virtual X display of its own:
#   on-virtual-display.sh [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENT...]
# -s gives the X server's arguments, split at blanks (as xvfb-run's -s; by default
# "-screen 0 1280x1024x24"). The server (Xvfb) takes the first display number whose sockets it can
# bind itself and says which it took (-displayfd), so that no other server, started at the same
# time or by another user, holds the same number: a number chosen beforehand by its free lock file
# could be taken meanwhile, and the command would then reach the other server. The command runs
# with DISPLAY naming the display and XAUTHORITY a file holding its cookie, which the server asks
# of every client, so that no other user's program connects to it. The script's exit status is the
# command's; the server ends and the script's files (in $TMPDIR) go however the script ends.
set -u
set -f
server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = "-s" ] && [ $# -ge 2 ]; then
  server_args=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: on-virtual-display.sh [-s \"SERVER ARGUMENTS\"] COMMAND [ARGUMENT...]" >&2
  exit 2
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/virtual-display.XXXXXX") || exit 1
server=
# Ends the server and removes the files, however the script ends.
end() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# The cookie, in two files: the server's, read as it starts (it takes every cookie there whatever
# display an entry names), and the clients', which names the display the server took.
cookie=$(mcookie) || exit 1
touch "$dir/server" "$dir/Xauthority" || exit 1
xauth -q -f "$dir/server" add :0 . "$cookie" || exit 1
# The server writes the number into the pipe once it takes connections: reading it waits for
# that, and ends empty where the server ends first.
mkfifo "$dir/display" || exit 1
# shellcheck disable=SC2086 # the server's arguments are split at blanks
Xvfb -displayfd 3 $server_args -nolisten tcp -auth "$dir/server" \
  3>"$dir/display" >"$dir/log" 2>&1 </dev/null &
server=$!
number=
read -r number <"$dir/display"
case "$number" in
  "" | *[!0-9]*)
    echo "on-virtual-display.sh: the X server did not start:" >&2
    cat "$dir/log" >&2
    exit 1
    ;;
esac
xauth -q -f "$dir/Xauthority" add ":$number" . "$cookie" || exit 1
DISPLAY=":$number" XAUTHORITY="$dir/Xauthority" "$@"

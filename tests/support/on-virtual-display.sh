#!/bin/sh
# Runs xvfb-run -a with the arguments given: the command on a virtual X display of its own.
# xvfb-run hands the X server the path of its authority file, which it makes in $TMPDIR, split at
# blanks: where the temporary folder holds a blank, the file lies in a folder of its own in /tmp
# instead, removed as the script ends. The command keeps $TMPDIR.
case "${TMPDIR:-/tmp}" in
  *" "*) ;;
  *) exec xvfb-run -a "$@" ;;
esac
auth=$(mktemp -d /tmp/xvfb-run.XXXXXX) || exit 1
trap 'rm -rf "$auth"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
touch "$auth/Xauthority"
xvfb-run -a -f "$auth/Xauthority" "$@"

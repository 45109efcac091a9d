#!/usr/bin/env bash
# Runs a command with a folder of this machine shared over SFTP and mounted through sshfs, as the
# save tests' share is (tests/support/SftpShare.cpp): an sshd of its own on a free port of the
# loopback address, in a mount namespace of its own, its SFTP internal-sftp with the mask 022;
# with --refusing-setstat one that refuses setstat, fsetstat and lsetstat (a file's mode, owner,
# size and times), as some servers are set up. The command finds the mounted folder in
# QUELIX_BENCH_SAVE_FOLDER (FileSaveBench saves there):
#   bench/with-sshfs-share.sh [--refusing-setstat] build/bench/FileSaveBench
# Needs root (FUSE, the namespace, a login as root by key) and openssh-server and sshfs. The
# server and the mount go, and their folder, however the command ends.
set -euo pipefail
sftp="internal-sftp -u 022"
if [[ "${1:-}" == --refusing-setstat ]]; then
  sftp="$sftp -P setstat,fsetstat,lsetstat"
  shift
fi
work="$(mktemp -d)"
server=""
cleanup() {
  mountpoint -q "$work/mounted" && { umount "$work/mounted" || umount -l "$work/mounted"; }
  [[ -n "$server" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkdir "$work/served" "$work/mounted"
chmod 755 "$work"
for key in host_key client_key; do ssh-keygen -q -t ed25519 -N "" -C "" -f "$work/$key"; done
cp "$work/client_key.pub" "$work/authorized_keys"
# A port of the loopback address that nothing listens on at the moment.
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')"
cat >"$work/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
PidFile none
Subsystem sftp $sftp
ForceCommand $sftp
EOF
# /run/sshd, which the system's service makes, in the namespace's own /run where there is none.
# shellcheck disable=SC2016 # the inner shell expands its own $1
unshare -m sh -c 'mount --make-rprivate /; if [ ! -d /run/sshd ]; then
  mount -t tmpfs -o mode=0755 tmpfs /run && mkdir /run/sshd; fi
  exec /usr/sbin/sshd -D -e -f "$1"' sh "$work/sshd_config" 2>"$work/log" &
server=$!
for _ in $(seq 300); do
  grep -q "Server listening" "$work/log" && break
  kill -0 "$server" 2>/dev/null || { cat "$work/log" >&2; exit 1; }
  sleep 0.1
done
echo "[127.0.0.1]:$port $(cat "$work/host_key.pub")" >"$work/known_hosts"
cat >"$work/ssh_config" <<EOF
Host share
  HostName 127.0.0.1
  Port $port
  User root
  IdentityFile $work/client_key
  IdentitiesOnly yes
  UserKnownHostsFile $work/known_hosts
  GlobalKnownHostsFile /dev/null
  StrictHostKeyChecking yes
  BatchMode yes
EOF
sshfs -F "$work/ssh_config" "share:$work/served" "$work/mounted"
QUELIX_BENCH_SAVE_FOLDER="$work/mounted" "$@"

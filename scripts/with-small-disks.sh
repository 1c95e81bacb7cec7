#!/usr/bin/env bash
# Runs a command with two folders that refuse a file, as a save meets them
# on a real desk: a read-only one and a full one (each a tiny tmpfs), named
# by VITAYEAR_TEST_READONLY_DIR and VITAYEAR_TEST_FULL_DIR. They live in a
# mount namespace of the command's own, so that nothing reaches the
# system's mounts and both are gone with the command: as root, or else in a
# user namespace of the user's own.
#   with-small-disks.sh COMMAND [ARGUMENT...]
set -euo pipefail
if [ "${VITAYEAR_SMALL_DISKS_INNER:-}" != 1 ]; then
  own=()
  [ "$(id -u)" -eq 0 ] || own=(--user --map-root-user)
  exec unshare "${own[@]}" --mount --propagation unchanged env VITAYEAR_SMALL_DISKS_INNER=1 "$0" "$@"
fi
unset VITAYEAR_SMALL_DISKS_INNER
dir=$(mktemp -d)
cleanup() {
  umount "$dir/full" "$dir/readonly" "$dir" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
# The folder made a mount of its own and private, before anything is
# mounted in it: nothing below it reaches the system's mounts (a chroot's /
# is no mount point whose propagation could be changed).
mount --bind "$dir" "$dir"
mount --make-private "$dir"
mkdir "$dir/full" "$dir/readonly"
mount -t tmpfs -o size=4k,mode=0777 tmpfs "$dir/full"
head -c 4096 /dev/zero >"$dir/full/filler" 2>/dev/null || true
mount -t tmpfs -o ro,size=4k tmpfs "$dir/readonly"
export VITAYEAR_TEST_FULL_DIR=$dir/full VITAYEAR_TEST_READONLY_DIR=$dir/readonly
status=0
"$@" || status=$?
exit "$status"

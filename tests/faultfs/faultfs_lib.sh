# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for tests that run programs on a folder served by tarvik_faultfs: a file system
# over a backing folder that can hang, fail or vanish as a network share does.
# Source it with TARVIK_FAULTFS set to the file system's program; it mounts, so it needs root
# (a test runs it in `unshare --mount`, where its mounts end with the test). One mount at a
# time: faultfs_start sets faultfs_pid, faultfs_mount and faultfs_control; call it and
# faultfs_stop from the test's own shell, not a subshell, which could not wait for the
# process. While the file "$faultfs_control/log" exists, each write-type request is appended
# to it.

# faultfs_mounted PATH: PATH is a mount point, told without touching it (a stalled mount
# would hang a stat of it).
faultfs_mounted() {
  local point=${1//\\/\\134}
  point=${point// /\\040}
  point=${point//$'\t'/\\011}
  point=${point//$'\n'/\\012}
  point=$point awk '$5 == ENVIRON["point"] { found = 1 } END { exit !found }' /proc/self/mountinfo
}

# faultfs_alive PID: the process is there and has not ended (an ended child that is not
# yet waited for still answers kill -0).
faultfs_alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}

# faultfs_start BACKING MOUNTPOINT CONTROL: mounts BACKING at MOUNTPOINT, steered by the files
# in CONTROL, and returns once the mount is there.
faultfs_start() {
  mkdir -p "$1" "$2" "$3" || return 1
  faultfs_mount=$(realpath "$2") faultfs_control=$(realpath "$3")
  "${TARVIK_FAULTFS:?TARVIK_FAULTFS names no file system program}" "$1" "$faultfs_mount" \
    "$faultfs_control" </dev/null >/dev/null &
  faultfs_pid=$!
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    faultfs_mounted "$faultfs_mount" && return 0
    faultfs_alive "$faultfs_pid" || break
    sleep 0.1
  done
  echo "faultfs: $1 was not mounted at $faultfs_mount" >&2
  faultfs_stop
  return 1
}

# faultfs_stop: unmounts and ends the file system, whatever it is doing. A caller waiting on
# a stalled operation then gets an error. The mount point folder stays.
faultfs_stop() {
  [ -n "${faultfs_pid:-}" ] || return 0
  if faultfs_mounted "$faultfs_mount"; then
    # Lazily: an operation in progress keeps the mount busy.
    fusermount3 -u -z "$faultfs_mount" 2>/dev/null || umount -l -c "$faultfs_mount"
  fi
  kill -TERM "$faultfs_pid" 2>/dev/null
  local tries
  for ((tries = 0; tries < 30; tries++)); do
    faultfs_alive "$faultfs_pid" || break
    sleep 0.1
  done
  kill -KILL "$faultfs_pid" 2>/dev/null
  wait "$faultfs_pid" 2>/dev/null
  faultfs_pid=
  return 0
}

# faultfs_vanish: the share is gone; its mount point is an empty folder, as before it was
# mounted.
faultfs_vanish() {
  faultfs_stop
}

# Every operation waits until faultfs_release.
faultfs_stall() {
  : >"$faultfs_control/stall"
}
faultfs_release() {
  rm -f "$faultfs_control/stall"
}

# Every operation fails with EIO until faultfs_recover; the mount point itself still stats.
faultfs_fail() {
  : >"$faultfs_control/fail"
}
faultfs_recover() {
  rm -f "$faultfs_control/fail"
}

# faultfs_eio NAME...: open, read and getattr of files of these names (in any folder) fail
# with EIO, in place of the names given before; no name makes every file readable again.
faultfs_eio() {
  if [ $# -eq 0 ]; then
    rm -f "$faultfs_control/eio"
  else
    # Whole, since the file system reads the list at every operation.
    printf '%s\n' "$@" >"$faultfs_control/eio.new" &&
      mv "$faultfs_control/eio.new" "$faultfs_control/eio"
  fi
}

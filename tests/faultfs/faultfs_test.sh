#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks tarvik_faultfs itself: work through the mount lands in the backing folder as on a
# local folder, and each fault (stall, fail, one unreadable name, vanish) does what a
# failing share does. Runs in namespaces of its own (processes, mounts), so that whatever
# way it ends, the kernel ends the file system and drops its mount. Exits 77 (skipped) where
# it cannot run.
# Usage: faultfs_test.sh TARVIK_FAULTFS
set -uo pipefail
PATH=$PATH:/usr/sbin:/sbin
export LC_ALL=C

skip() {
  echo "skipped: $*"
  exit 77
}

if [ -z "${TARVIK_FAULTFS_INSIDE:-}" ]; then
  [ "$(id -u)" -eq 0 ] || skip "needs root (FUSE mounts)"
  [ -c /dev/fuse ] || skip "no /dev/fuse"
  for tool in unshare fusermount3 setpriv python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps)"
  done
  unshare --pid --mount --fork true 2>/dev/null || skip "cannot make namespaces here"
  TARVIK_FAULTFS_INSIDE=1 exec unshare --pid --mount --fork --mount-proc --kill-child=SIGKILL \
    bash "$0" "$@"
fi

export TARVIK_FAULTFS=$1
. "$(dirname "$0")/faultfs_lib.sh"

tmp=$(mktemp -d /tmp/tarvik-faultfs.XXXXXX)
chmod 755 "$tmp"
backing=$tmp/backing mnt=$tmp/mount control=$tmp/control local=$tmp/local
mkdir -p "$backing" "$local"
cleanup() {
  faultfs_stop
  rm -rf "$tmp"
}
trap cleanup EXIT

faultfs_start "$backing" "$mnt" "$control" || exit 1
echo "mounted $backing at $mnt"

failure=
fail() { # fail MESSAGE: the case fails, with what went wrong; it goes on with its checks
  failure+="${failure:+; }$*"
  return 1
}

# wait_ended SECONDS PID: true once the process has ended.
wait_ended() {
  local tries
  for ((tries = 0; tries < $1 * 10; tries++)); do
    faultfs_alive "$2" || return 0
    sleep 0.1
  done
  return 1
}

# rename2 FLAGS FROM TO: renameat2 with its flags (1: no replace, 2: exchange).
rename2() {
  python3 - "$@" <<'EOF'
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
at_cwd = -100
done = libc.renameat2(at_cwd, sys.argv[2].encode(), at_cwd, sys.argv[3].encode(), int(sys.argv[1]))
print("rename", *sys.argv[1:], "->", os.strerror(ctypes.get_errno()) if done else "done")
EOF
}

# The same work, by root and by another user, on a local folder and through the mount.
exercise() { # exercise FOLDER
  (
    cd "$1" || exit 1
    umask 022
    mkdir -p u/sub u/many
    # A listing longer than one reply of the file system.
    touch u/many/"$(printf "%0200d" 0)"-{1..1000}
    ls u/many | wc -l
    printf 'one\r\n' >u/a.txt
    printf 'two\r\n' >>u/a.txt
    mv u/a.txt u/b.txt
    (set -C && echo x >u/b.txt) 2>&1 | sed 's/^.*line [0-9]*: //'
    sync u/b.txt u
    printf 'keep' >u/c.txt
    rename2 1 u/c.txt u/b.txt
    rename2 1 u/c.txt u/d.txt
    rename2 2 u/d.txt u/b.txt
    rename2 2 u/d.txt u/b.txt
    ln u/b.txt u/hard.txt
    ln -s b.txt u/link
    readlink u/link
    cat u/link
    chmod 640 u/d.txt
    truncate -s 3 u/d.txt
    touch -d '2001-02-03 04:05:06' u/d.txt
    stat -c '%n %Y %s' u/d.txt
    mkfifo u/pipe
    # A file renamed over and then removed while open stays readable, and is listed no more.
    echo old >u/open.txt
    echo new >u/new.txt
    {
      mv u/new.txt u/open.txt && cat u/open.txt && rm u/open.txt && ls -a u && cat <&4
    } 4<u/open.txt
    rm u/hard.txt
    rmdir u/sub
    rmdir u 2>&1 | sed 's/^rmdir: //'
    mkdir shared
    chmod 1777 shared
    # Another user owns what they make, with their umask, and is refused what is root's.
    setpriv --reuid=nobody --regid=nogroup --clear-groups bash -c '
      umask 027
      echo n >shared/n.txt
      mkdir shared/nd
      ln -s n.txt shared/nl
      echo x >>u/b.txt
      rm -f u/d.txt
      echo "nobody: $(cat u/b.txt | wc -l) lines read"' 2>&1 | sed 's/^bash: line [0-9]*: //'
    ls -a u shared
  ) 2>&1
}
listing() { # listing FOLDER [FIND_FORMAT]: every entry with its type, owner, mode, size and links
  (cd "$1" && find . -mindepth 1 -printf "%p %y %U:%G %m %s %n %l${2:-}\n" | sort)
}

case_passthrough() {
  local here there
  here=$(exercise "$local") there=$(exercise "$mnt")
  [ "$here" = "$there" ] || fail "the work through the mount answered otherwise:"$'\n'"$(
    diff <(echo "$here") <(echo "$there"))"
  [ -n "$(listing "$backing")" ] || fail "nothing reached the backing folder"
  [ "$(listing "$local")" = "$(listing "$backing")" ] ||
    fail "the backing folder holds other files than the local one:"$'\n'"$(
      diff <(listing "$local") <(listing "$backing"))"
  [ "$(listing "$mnt" ' %i')" = "$(listing "$backing" ' %i')" ] ||
    fail "the mount lists other files than its backing folder"
  cmp -s "$local/u/b.txt" "$backing/u/b.txt" || fail "a file's content differs"
}

case_stall_blocks_until_release() {
  echo stalled >"$backing/s.txt"
  faultfs_stall
  timeout 30 cat "$mnt/s.txt" >"$tmp/read" 2>&1 &
  local reader=$!
  timeout 30 bash -c "echo written >'$mnt/w.txt'" 2>&1 &
  local writer=$!
  sleep 0.5
  faultfs_alive "$reader" || fail "a read went through a stalled mount"
  faultfs_alive "$writer" || fail "a write went through a stalled mount"
  [ ! -e "$backing/w.txt" ] || fail "a write landed while the mount was stalled"
  faultfs_release
  wait_ended 10 "$reader" && wait_ended 10 "$writer" ||
    { fail "the stalled calls did not finish"; return; }
  wait "$reader" && wait "$writer" || fail "a stalled call failed after the release"
  [ "$(cat "$tmp/read")" = stalled ] || fail "the stalled read gave '$(cat "$tmp/read")'"
  [ "$(cat "$backing/w.txt")" = written ] || fail "the stalled write did not land"
}

case_kill_ends_stalled_call() {
  echo stalled >"$backing/s.txt"
  faultfs_stall
  cat "$mnt/s.txt" >/dev/null 2>&1 &
  local reader=$!
  sleep 0.3
  faultfs_alive "$reader" || fail "a read went through a stalled mount"
  disown "$reader" # no notice of its kill
  kill -KILL "$reader"
  wait_ended 10 "$reader" || fail "a killed caller stayed blocked on the stalled mount"
}

case_stop_while_stalled() {
  echo stalled >"$backing/s.txt"
  faultfs_stall
  cat "$mnt/s.txt" >/dev/null 2>&1 &
  local reader=$! pid=$faultfs_pid
  sleep 0.3
  faultfs_stop
  ! faultfs_alive "$pid" || fail "the file system still runs"
  ! faultfs_mounted "$mnt" || fail "the mount is still there"
  [ -d "$mnt" ] || fail "the mount point folder is gone"
  wait_ended 10 "$reader" || { fail "the stalled read still blocks after the stop"; return; }
  ! wait "$reader" || fail "the stalled read succeeded without a file system"
}

is_eio() { # is_eio COMMAND...: the command fails with an I/O error
  local out
  out=$("$@" 2>&1) && return 1
  [[ $out == *"Input/output error"* ]] || { echo "$*: $out"; return 1; }
}

case_fail_gives_eio() {
  mkdir -p "$backing/U"
  echo data >"$backing/U/UserData.txt"
  faultfs_fail
  is_eio cat "$mnt/U/UserData.txt" || fail "a read of an away share did not fail with EIO"
  is_eio ls "$mnt" || fail "a listing of an away share did not fail with EIO"
  is_eio bash -c "echo x >'$mnt/new.txt'" || fail "a write to an away share did not fail with EIO"
  is_eio mkdir "$mnt/U/D" || fail "a new folder on an away share did not fail with EIO"
  [ -d "$mnt" ] || fail "the mount point of an away share is no folder"
  [ ! -e "$backing/new.txt" ] && [ ! -e "$backing/U/D" ] || fail "an away share took a write"
  faultfs_recover
  [ "$(cat "$mnt/U/UserData.txt")" = data ] || fail "the share did not come back"
}

case_eio_names_one_file() {
  mkdir -p "$backing/U" "$backing/V"
  echo data >"$backing/U/UserData.txt"
  echo settings >"$backing/U/UserSettings.ini"
  echo other >"$backing/V/UserData.txt"
  exec 3<"$mnt/U/UserData.txt"
  python3 -c 'import os; os.pread(3, 100, 0)' || fail "the file could not be read before"
  faultfs_eio UserData.txt Missing.txt
  is_eio cat "$mnt/U/UserData.txt" || fail "the named file could be read"
  is_eio cat "$mnt/V/UserData.txt" || fail "the name in another folder could be read"
  is_eio python3 -c 'import os; os.fstat(3)' || fail "a file opened before could still be stat'ed"
  is_eio python3 -c 'import os; os.pread(3, 100, 0)' ||
    fail "a file read before could be read again"
  exec 3<&-
  [ "$(cat "$mnt/U/UserSettings.ini")" = settings ] || fail "another file became unreadable"
  [ "$(cd "$mnt/U" && echo *)" = "UserData.txt UserSettings.ini" ] ||
    fail "the folder did not list the unreadable file"
  echo new >"$mnt/U/Other.txt" && [ "$(cat "$backing/U/Other.txt")" = new ] ||
    fail "a write beside the unreadable file failed"
  faultfs_eio
  [ "$(cat "$mnt/U/UserData.txt")" = data ] || fail "the file stayed unreadable"
}

case_log_lists_writes() {
  echo read >"$backing/r.txt"
  : >"$control/log"
  echo x >"$mnt/l.txt"
  mkdir "$mnt/ld"
  mv "$mnt/l.txt" "$mnt/ld/l.txt"
  rm "$mnt/ld/l.txt"
  rmdir "$mnt/ld"
  local line writes
  writes=$(cat "$control/log")
  for line in "create /l.txt" "write /l.txt" "mkdir /ld" "rename /l.txt /ld/l.txt" \
    "unlink /ld/l.txt" "rmdir /ld"; do
    grep -qFx "$line" <<<"$writes" || fail "no '$line' in the log:"$'\n'"$writes"
  done
  cat "$mnt/r.txt" >/dev/null && ls -l "$mnt" >/dev/null
  [ "$(cat "$control/log")" = "$writes" ] || fail "reads were logged: $(cat "$control/log")"
  rm "$control/log"
}

case_vanish_leaves_empty_folder() {
  echo kept >"$backing/k.txt"
  faultfs_vanish
  ! faultfs_mounted "$mnt" || fail "the mount is still there"
  [ -d "$mnt" ] && [ -z "$(ls -A "$mnt")" ] || fail "the mount point is no empty folder"
  [ "$(cat "$backing/k.txt")" = kept ] || fail "the backing folder lost a file"
  faultfs_start "$backing" "$mnt" "$control" || fail "the share could not be mounted again"
  [ "$(cat "$mnt/k.txt")" = kept ] || fail "the share came back without its file"
}

failed=()
for name in passthrough stall_blocks_until_release kill_ends_stalled_call stop_while_stalled \
  fail_gives_eio eio_names_one_file log_lists_writes vanish_leaves_empty_folder; do
  failure=
  "case_$name"
  if [ -z "$failure" ]; then
    echo "[       OK ] $name"
  else
    echo "[  FAILED  ] $name: $failure"
    failed+=("$name")
  fi
  # Each case starts on a healthy, mounted share.
  faultfs_release
  faultfs_recover
  faultfs_eio
  rm -f "$control/log"
  faultfs_mounted "$mnt" || faultfs_start "$backing" "$mnt" "$control" || exit 1
done
[ ${#failed[@]} -eq 0 ] || { echo "FAILED: ${failed[*]}"; exit 1; }
echo "all passed"

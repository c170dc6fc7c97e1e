#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the file rules on a real network share: Samba serving a temporary folder on the
# loopback address, mounted twice through smbnetfs (FUSE), as two machines would mount it.
# The model tests, the crash test and the concurrent saves run with their data roots there
# (their temporary folders follow TMPDIR).
# Everything runs in namespaces of its own (network, processes, mounts): smbd's port 445
# clashes with nothing, and whatever way the test ends, the kernel ends its servers and
# drops its mounts. Exits 77 (skipped) where it cannot run.
# With the program itself, its first start of a user on the share, offscreen, must write
# the same files as on a local folder, and a start through the other client must find them.
# Usage: share_test.sh TESTS_MODEL TESTS_CRASH TESTS_SHARE [TARVIK]
set -uo pipefail
PATH=$PATH:/usr/sbin:/sbin

skip() {
  echo "skipped: $*"
  exit 77
}

if [ -z "${TARVIK_SHARE_INSIDE:-}" ]; then
  [ "$(id -u)" -eq 0 ] || skip "needs root (smbd on port 445, FUSE mounts)"
  [ -c /dev/fuse ] || skip "no /dev/fuse"
  for tool in smbd smbnetfs unshare ip; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps)"
  done
  unshare --net --pid --mount --fork true 2>/dev/null || skip "cannot make namespaces here"
  TARVIK_SHARE_INSIDE=1 exec unshare --net --pid --mount --fork --mount-proc \
    --kill-child=SIGKILL bash "$0" "$@"
fi

tests_model=$1 tests_crash=$2 tests_share=$3 tarvik=${4:-}
ip link set lo up || exit 1

tmp=$(mktemp -d /tmp/tarvik-share.XXXXXX)
server=$tmp/server exported=$tmp/exported home=$tmp/home
mkdir -p "$server"/{state,lock,pid,cache,private} "$exported" "$home/.smb" "$tmp/a" "$tmp/b"
pids=()

cleanup() {
  for mount in "$tmp/a" "$tmp/b"; do
    mountpoint -q "$mount" && { fusermount -u "$mount" 2>/dev/null || umount -l "$mount"; }
  done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

cat >"$server/smb.conf" <<EOF
[global]
  server role = standalone server
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = 445
  disable netbios = yes
  state directory = $server/state
  lock directory = $server/lock
  pid directory = $server/pid
  cache directory = $server/cache
  private dir = $server/private
  ncalrpc dir = $server/ncalrpc
  log file = $tmp/smbd.log
  log level = 1
  map to guest = Bad User
  guest account = root
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
[data]
  path = $exported
  read only = no
  guest ok = yes
  force user = root
EOF
# The client's settings; smbnetfs refuses a config file that others can read.
cat >"$home/.smb/smbnetfs.conf" <<EOF
smb_query_browsers false
listen_timeout 3600
config_update_period 3600
local_charset UTF-8
auth "guest" ""
EOF
chmod 600 "$home/.smb/smbnetfs.conf"

fail() {
  echo "FAILED: $*"
  for log in "$tmp"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
  done
  exit 1
}

poll() { # poll SECONDS COMMAND...: true as soon as the command succeeds
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# smbd makes a session of its own: when it ends, it signals its whole process group.
smbd --foreground -s "$server/smb.conf" </dev/null >"$tmp/smbd.out.log" 2>&1 &
pids+=($!)
listening() { (exec 3<>/dev/tcp/127.0.0.1/445) 2>/dev/null; }
poll 30 listening || fail "smbd did not listen on 127.0.0.1:445"

for client in a b; do
  HOME=$home smbnetfs "$tmp/$client" -f -o "config=$home/.smb/smbnetfs.conf" \
    -o "log_file=$tmp/smbnetfs-$client.log" </dev/null >"$tmp/smbnetfs-$client.out.log" 2>&1 &
  pids+=($!)
done
root_a=$tmp/a/127.0.0.1/data root_b=$tmp/b/127.0.0.1/data
# Each client writes a file that the server and the other client then read.
seen() { [ "$(cat "$1" 2>/dev/null)" = "$2" ]; }
for client in a b; do
  poll 30 eval "echo $client >$tmp/$client/127.0.0.1/data/$client.txt" 2>/dev/null ||
    fail "client $client could not write to the share"
done
if ! { seen "$exported/a.txt" a && seen "$exported/b.txt" b && poll 5 seen "$root_b/a.txt" a &&
  poll 5 seen "$root_a/b.txt" b; }; then
  fail "the two clients do not see one share"
fi
rm -f "$root_a/a.txt" "$root_a/b.txt"
echo "share: smbd $(smbd --version) on 127.0.0.1:445, mounted at $tmp/a and $tmp/b"

failed=()
step() { # step NAME COMMAND...: runs one program against the share, and times it
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  "$@" || failed+=("$name")
  echo "=== $name: $((SECONDS - start)) s"
}

# Left out: pipes, which a share cannot hold, and a name that is not UTF-8, which it cannot
# name (the client answers EILSEQ).
not_on_a_share=Bitmap.FilesThatDoNotDecodeGiveNothing:FileRead.OnlyRegularFilesAreReadAndWhatIsNotReadIsNamed
not_on_a_share+=:LoadBadFilesTest.PipesDevicesAndFoldersReadAsMissing
not_on_a_share+=:Pictures.NamesOutsideAsciiNameTheSameFileOnEitherSystem
mkdir -p "$root_a/model" "$root_a/crash" "$root_a/concurrent"
step model env TMPDIR="$root_a/model" "$tests_model" --gtest_brief=1 \
  "--gtest_filter=-$not_on_a_share"
# Left out: loads reading the button files while other programs save them, as this client
# refuses to rename over a file that is being read ("Device or resource busy"); the save
# reports that, and the test counts every failed save.
step crash env TMPDIR="$root_a/crash" TARVIK_CRASH_KILLS="${TARVIK_CRASH_KILLS:-30}" \
  "$tests_crash" --gtest_brief=1 --gtest_filter=-CrashFolder.SavesAndLoadsOfSeveralProgramsNeverMix
# Two users' saves through two clients; one user's saves from two programs through one client
# and through two, as the same user on two machines. A start during a save is left out: this
# client replaces a file by deleting it and then renaming, so a load between the two finds
# it missing.
step "concurrent, two users, two clients" env TMPDIR="$root_a/concurrent" \
  TARVIK_SECOND_CLIENT_TMPDIR="$root_b/concurrent" "$tests_share" --gtest_brief=1 \
  --gtest_filter='*/TwoUsers'
step "concurrent, one user, one client" env TMPDIR="$root_a/concurrent" "$tests_share" \
  --gtest_brief=1 --gtest_filter='*/OneUserFromBoth'
step "concurrent, one user, two clients" env TMPDIR="$root_a/concurrent" \
  TARVIK_SECOND_CLIENT_TMPDIR="$root_b/concurrent" "$tests_share" --gtest_brief=1 \
  --gtest_filter='*/OneUserFromBoth'

# The save lock taken round after round through each client, as two machines of one user take
# it: each side counts, by marks in a local folder, the times the other holds it too.
hold_through_both() {
  local saver marks=$tmp/marks status=0 a b
  saver=$(dirname "$tests_share")/tarvik_share_saver
  mkdir -p "$marks" "$root_a/held"
  "$saver" hold "$root_a/held" ANNA A "${TARVIK_SHARE_HOLDS:-300}" "$marks" B &
  a=$!
  "$saver" hold "$root_b/held" ANNA B "${TARVIK_SHARE_HOLDS:-300}" "$marks" A &
  b=$!
  wait "$a" || status=1
  wait "$b" || status=1
  return "$status"
}
step "save lock, one user, two clients" hold_through_both

# Starts the program offscreen on a data root, with a home of its own, in program_pid.
start_tarvik() { # start_tarvik NAME DATA_ROOT
  local home=$tmp/program-$1
  mkdir -p "$home/config/Tarvik" "$home/runtime"
  chmod 700 "$home/runtime"
  printf '[Application Settings]\r\nUser Data Path = %s/\r\n' "$2" >"$home/config/Tarvik/Tarvik.ini"
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
    "$tarvik" >"$tmp/program-$1.log" 2>&1 &
  program_pid=$!
}
user=$(id -un | tr '[:lower:]' '[:upper:]')
user_files="CategorySettings.ini UserCategories.txt UserData.txt UserSettings.ini"
written() { # written USER_FOLDER: the first start has written all four files (the records
  local file # may be none, where the machine has no program for a first button)
  for file in $user_files; do [ -f "$1/$file" ] || return 1; done
}
listing() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort); }
first_starts() {
  local root
  for root in "$tmp/local-root" "$root_a/program-root"; do
    mkdir -p "$root"
    start_tarvik "first-${root##*/}" "$root"
    poll 30 written "$root/$user" || { kill "$program_pid"; echo "no user files in $root"; return 1; }
    sleep 1
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null
  done
  if ! diff <(listing "$tmp/local-root/$user") <(listing "$root_a/program-root/$user"); then
    echo "the share holds other files than the local folder (<: local, >: share)"
    return 1
  fi
  for file in $user_files; do
    cmp "$tmp/local-root/$user/$file" "$root_a/program-root/$user/$file" || return 1
  done
  echo "the first start wrote the same files on the share as on a local folder"
}
# The next start, through the other client, reads the files and writes nothing.
next_start() {
  local before
  before=$(cd "$root_b/program-root" && LC_ALL=C ls -lR --time-style=full-iso . && cat "$user"/*)
  start_tarvik next "$root_b/program-root"
  sleep 3
  kill -0 "$program_pid" 2>/dev/null ||
    { echo "the program ended: $(cat "$tmp/program-next.log")"; return 1; }
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null
  [ "$before" = "$(cd "$root_b/program-root" && LC_ALL=C ls -lR --time-style=full-iso . && cat "$user"/*)" ] ||
    { echo "the next start changed the files"; return 1; }
  echo "the next start through the other client ran and left the files as they were"
}
if [ -n "$tarvik" ]; then
  step "program, first start" first_starts
  step "program, next start" next_start
fi

[ ${#failed[@]} -eq 0 ] || fail "on the share: ${failed[*]}"
echo "all passed on the share"

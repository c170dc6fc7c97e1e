#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The data root on a share that stalls, vanishes or fails for one file, served by the tests'
# own fault file system: the launcher's window comes at once with the last buttons loaded,
# marked as not current, nothing is written into the empty mount point of a share that is
# away, the launcher reads the share again by itself when it is back, and a file it cannot
# read is named and left as it was.
# Needs root and /dev/fuse (the mounts live in a mount namespace of the test's own); exits
# 77 (skipped) without them.
# Usage: test_share_away.sh TARVIK FAULTFS
set -euo pipefail
if [ -z "${TARVIK_SHARE_AWAY_INSIDE:-}" ]; then
  [ "$(id -u)" -eq 0 ] && [ -c /dev/fuse ] && [ -x "${2:-}" ] ||
    { echo "skipped: needs root, /dev/fuse and the fault file system"; exit 77; }
  unshare --mount true 2>/dev/null || { echo "skipped: cannot make a mount namespace"; exit 77; }
  TARVIK_SHARE_AWAY_INSIDE=1 exec unshare --mount bash "$0" "$@"
fi
export TARVIK_FAULTFS=$2
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
# shellcheck source=tests/faultfs/faultfs_lib.sh
. "$DT_HERE/../faultfs/faultfs_lib.sh"
dt_in_own_session_bus "$@"
dt_begin
dt_start_accessibility_bus
# The fault file system's helpers wait for its process, whose end is no failure here.
share() { # share COMMAND...: one of the helpers
  set +e
  "$@"
  local status=$?
  set -e
  return "$status"
}
trap 'share faultfs_stop || true; dt_end' EXIT

# The data root is the mount; its files lie in the backing folder.
backing=$DT_TMP/backing
mount=$DT_ROOT
user=$(basename "$DT_USER_DIR")
share faultfs_start "$backing" "$mount" "$DT_TMP/control"
dt_write_ini
dt_write_settings 40 180 YES
dt_write_lines "$DT_USER_DIR/UserCategories.txt" "Tools" "Games"
dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Tools]" "Colour=clYellow" \
  "Default Expanded=YES" "[Games]" "Colour=clAqua" "Default Expanded=YES"
dt_write_lines "$DT_USER_DIR/UserData.txt" "Tools,Calc,/bin/true,2" "Tools,Mail,/bin/true,3" \
  "Games,Chess,/bin/true,4"
mkdir -p "$DT_TMP/before"
cp "$backing/$user/"* "$DT_TMP/before/"
kept=$DT_TMP/home/.cache/Tarvik/Last\ load/$user/UserData.txt

says() { /usr/bin/python3 "$DT_HERE/atspi_text.py" "$DT_PID" "$1" >/dev/null; }
not_current() { says "Not current"; }
current() { ! says "Not current"; }
files_intact() {
  local file
  for file in "$DT_TMP/before/"*; do
    cmp -s "$file" "$backing/$user/$(basename "$file")" || return 1
  done
}
stop_tarvik() {
  kill "$DT_PID" 2>/dev/null || true
  wait "$DT_PID" 2>/dev/null || true
}
# The window within a few seconds, however the share behaves: before, a start waited for it.
expect_window_soon() { # expect_window_soon WHAT
  local start=$SECONDS
  dt_wait_window "$DT_PID" '^Tarvik$'
  [ $((SECONDS - start)) -le 10 ] || dt_fail "$1: the window took $((SECONDS - start)) s"
}

# An ordinary start keeps the buttons it loaded in the user's cache folder.
dt_start_tarvik first
expect_window_soon "share up"
dt_poll 20 test -s "$kept" || dt_fail "no buttons were kept in the cache folder"
dt_poll 10 current || dt_fail "the first start is marked as not current"
normal=$(dt_geometry "$DT_WIN")
stop_tarvik
echo "ok: a start with the share up keeps its buttons ($normal)"

# The share is away: its mount point is an empty folder. The last buttons show at once, marked;
# nothing is written there, and the launcher reads the share again once it is back.
share faultfs_vanish
dt_start_tarvik away
expect_window_soon "share away"
dt_poll 20 not_current || dt_fail "the buttons of a share that is away are not marked"
[ "$(dt_geometry "$DT_WIN")" = "$normal" ] ||
  dt_fail "the last buttons do not fill the window as before: $(dt_geometry "$DT_WIN")"
dt_shot away
sleep 4 # the launcher looks again every few seconds
[ -z "$(find "$mount" -mindepth 1 | head -n1)" ] ||
  dt_fail "the program wrote into the empty mount point: $(find "$mount" -mindepth 1)"
echo "ok: away, the last buttons show marked as not current and nothing is written"
share faultfs_start "$backing" "$mount" "$DT_TMP/control"
dt_poll 20 current || dt_fail "the launcher did not read the share again when it was back"
files_intact || dt_fail "the files changed while the share was away"
stop_tarvik
echo "ok: back, the launcher reads the share again by itself"

# The share stalls: the window still comes at once, with the kept buttons, and the load
# ends when the share answers.
faultfs_stall
dt_start_tarvik stalled
expect_window_soon "share stalled"
dt_poll 10 not_current || dt_fail "the kept buttons of a stalled share are not marked"
dt_shot stalled
faultfs_release
dt_poll 20 current || dt_fail "the load did not end once the share answered"
stop_tarvik
echo "ok: stalled, the window comes at once and the load ends when the share answers"

# One file cannot be read: the user is told which, and it is left as it was.
faultfs_eio UserData.txt
dt_start_tarvik unreadable
dt_poll 20 says "$mount/$user/UserData.txt could not be read (Input/output error)." ||
  dt_fail "no message names the file that could not be read"
box=$(dt_visible_window "$DT_PID" .)
xdotool windowactivate --sync "$box" key Return
faultfs_eio
sleep 1
files_intact || dt_fail "a file that could not be read was changed"
stop_tarvik
echo "ok: a file that cannot be read is named and left as it was"

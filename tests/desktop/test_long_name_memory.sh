#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A button name, and a category name, of megabytes in the user's files: the real program,
# offscreen (no display needed), shows it within a fixed peak of resident memory and leaves
# the user's files byte for byte as they were. A start on the same files with a short name
# is the yardstick that the long one was read at all.
set -euo pipefail

tarvik=$(realpath "$1")
MAX_RESIDENT_KB=$((100 * 1024))
LONG_NAME_BYTES=$((8 * 1000 * 1000))
# The last step of a start, the check for a system tray, comes five seconds after it.
SETTLED_AFTER_S=6
IDLE_SAMPLES=4 # of half a second without processor time

tmp=$(mktemp -d /tmp/tarvik-memory.XXXXXX)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$tmp/program.log" ] && sed 's/^/  program: /' "$tmp/program.log" >&2
  exit 1
}

mkdir -p "$tmp/config/Tarvik" "$tmp/runtime" "$tmp/home"
chmod 700 "$tmp/runtime"
root=$tmp/root
printf '[Application Settings]\r\nUser Data Path = %s/\r\n' "$root" >"$tmp/config/Tarvik/Tarvik.ini"
# shellcheck disable=SC2018,SC2019 # the program turns only a-z into capitals
user_dir=$root/$(id -un | tr a-z A-Z)
files="UserSettings.ini UserCategories.txt CategorySettings.ini UserData.txt"

long_text() { # long_text BYTES: words of UTF-8 text
  head -c "$1" < <(yes "$(printf 'Caf\xc3\xa9 Editor')" | tr '\n' ' ')
}

write_user_files() { # write_user_files NAME_BYTES button|category
  mkdir -p "$user_dir"
  printf '%s\r\n' '[User Settings]' 'Users Name = ' 'Tarvik always stays on top =NO' \
    'Auto minimise After App Launch =NO' 'Button Colour=clWhite' 'Button Hover Colour=clCream' \
    'Button Height=40' 'Button Width=180' 'Panel Gradients=YES' 'Panel Label on side=YES' \
    'Button Icons=YES' >"$user_dir/UserSettings.ini"
  local category=Tools button
  button=$(long_text "$1")
  if [ "$2" = category ]; then
    category=$button
    button=Editor
  fi
  printf '%s\r\n' "$category" >"$user_dir/UserCategories.txt"
  printf '[Tools]\r\nColour=\r\nDefault Expanded=YES\r\n' >"$user_dir/CategorySettings.ini"
  printf '%s,%s,/bin/true,1\r\n%s,Calc,/bin/true,2\r\n' "$category" "$button" "$category" \
    >"$user_dir/UserData.txt"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Starts the program, waits until it has settled (past its last start-up step and without
# processor time for a while) and sets peak_kb to its peak resident memory in kB.
settled_peak() {
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" \
    XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen \
    "$tarvik" >"$tmp/program.log" 2>&1 &
  pid=$!
  local start=$SECONDS idle=0 last=-1 ticks
  while [ $((SECONDS - start)) -lt 120 ]; do
    ticks=$(cpu_ticks "$pid" 2>/dev/null) || fail "the program ended while starting"
    if [ "$ticks" = "$last" ]; then idle=$((idle + 1)); else idle=0; fi
    last=$ticks
    if [ "$idle" -ge "$IDLE_SAMPLES" ] && [ $((SECONDS - start)) -ge "$SETTLED_AFTER_S" ]; then
      peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      pid=
      return 0
    fi
    sleep 0.5
  done
  fail "the program did not settle within two minutes"
}

for kind in button category; do
  rm -rf "$root" "$tmp/home" "$tmp/before"
  mkdir -p "$tmp/home"
  write_user_files 4 "$kind"
  settled_peak
  short_kb=$peak_kb
  rm -rf "$root"
  write_user_files "$LONG_NAME_BYTES" "$kind"
  mkdir "$tmp/before"
  for file in $files; do cp "$user_dir/$file" "$tmp/before/"; done
  settled_peak
  long_kb=$peak_kb
  echo "$kind: peak resident memory $short_kb kB with a short name, $long_kb kB with a name" \
    "of $LONG_NAME_BYTES bytes"
  [ $((long_kb - short_kb)) -ge $((LONG_NAME_BYTES / 1024)) ] ||
    fail "the long $kind name took less memory than its own size: it was not read"
  [ "$long_kb" -le "$MAX_RESIDENT_KB" ] ||
    fail "a $kind name of $LONG_NAME_BYTES bytes took the program to $long_kb kB (at most $MAX_RESIDENT_KB)"
  for file in $files; do
    cmp -s "$tmp/before/$file" "$user_dir/$file" || fail "$file changed"
  done
done
echo "the long names were shown within $MAX_RESIDENT_KB kB and the files were left as they were"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Things that are not the user's small files where those should be: pipes, links to an
# endless device, and pictures made to stall a decoder in the shared pictures folder.
# Each time the window still shows at once and the program stays small.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin
dt_write_ini

SHOW_WITHIN_MS=2000
MAX_RESIDENT_KB=$((100 * 1024))

# Starts tarvik, waits for its window and checks the time it took and its peak memory.
expect_quick_small_start() { # expect_quick_small_start WHAT
  local start elapsed window="" peak
  start=$(date +%s%N)
  dt_start_tarvik "$1"
  # Long enough to tell a slow start from one that never ends.
  for _ in $(seq 300); do
    window=$(dt_visible_window "$DT_PID" '^Tarvik$')
    [ -n "$window" ] && break
    kill -0 "$DT_PID" 2>/dev/null || dt_fail "$1: tarvik ended before showing its window"
    sleep 0.05
  done
  elapsed=$((($(date +%s%N) - start) / 1000000))
  [ -n "$window" ] || dt_fail "$1: no window after $elapsed ms"
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$DT_PID/status")
  dt_shot "$1"
  [ "$elapsed" -le "$SHOW_WITHIN_MS" ] ||
    dt_fail "$1: the window showed after $elapsed ms, more than $SHOW_WITHIN_MS"
  [ "$peak" -le "$MAX_RESIDENT_KB" ] ||
    dt_fail "$1: tarvik peaked at $peak kB resident, more than $MAX_RESIDENT_KB"
  echo "ok: $1: window after $elapsed ms, peak $peak kB resident"
  kill "$DT_PID"
  wait "$DT_PID" 2>/dev/null || true
}

user_files() { # user files with one expanded category Tools holding the button Calc
  rm -rf "$DT_USER_DIR"
  dt_write_settings 40 180 YES
  dt_write_lines "$DT_USER_DIR/UserCategories.txt" "Tools"
  dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Tools]" "Default Expanded=YES"
  dt_write_lines "$DT_USER_DIR/UserData.txt" "Tools,Calc,calc.exe,1"
}

# An ordinary open of a pipe without a writer waits for ever.
user_files
rm "$DT_USER_DIR/UserData.txt" "$DT_USER_DIR/UserSettings.ini"
mkfifo "$DT_USER_DIR/UserData.txt" "$DT_USER_DIR/UserSettings.ini"
expect_quick_small_start pipes

# A device that never ends.
user_files
ln -sf /dev/zero "$DT_USER_DIR/UserData.txt"
ln -sf /dev/zero "$DT_USER_DIR/UserCategories.txt"
expect_quick_small_start dev-zero

# Five hostile pictures for Calc in the shared pictures folder.
user_files
mkdir -p "$DT_ROOT/Button Images"
"$TARVIK_HOSTILE_PICTURES" "$DT_ROOT/Button Images" Calc
expect_quick_small_start pictures

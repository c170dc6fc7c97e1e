#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A file and a desktop entry dragged from another program and dropped together on the new
# user's category: the button editor opens for each, filled in, and its Save adds each
# record after the others, as the Manage Buttons window writes them; the entry's icon
# becomes its button's picture, and the entry's button starts its command with the
# arguments of its Exec line.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
DRAG_SOURCE=${TARVIK_DRAG_SOURCE:-}
[ -x "$DRAG_SOURCE" ] || {
  echo "TARVIK_DRAG_SOURCE must name the drag source program" >&2
  exit 1
}
dt_begin
dt_write_ini

tools="$DT_TMP/tools"
docs="$DT_TMP/docs"
mkdir -p "$tools" "$docs"
cp "$DT_HERE/recorder.sh" "$tools/recorder.sh"
printf 'notes\n' >"$docs/report.txt"
convert -size 32x32 xc:red "$tools/recorder.png"
# The Exec line's quotes group, its field code goes.
printf '%s\n' "[Desktop Entry]" "Type=Application" "Name=Recorder" \
  "Exec=\"$tools/recorder.sh\" --from \"drop test\" %U" "Icon=$tools/recorder.png" \
  >"$tools/recorder.desktop"

# Relative to the button editor (933 x 293): Save.
SAVE_X=853
SAVE_Y=273

dt_start_tarvik drop
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
dt_expect_size "$window" 246 210 "new user"

read -r left top _ _ < <(dt_geometry "$window")
# Into the middle of the one expanded column (side captions), below its one button.
drop_x=$((left + DT_CONTENT_X + 90))
drop_y=$((top + DT_CONTENT_Y + 80))

# The drag starts after a few small moves in the source; then the pointer travels to the
# launcher in steps, as a hand would, each answered before the next.
# A new drag source each time, so an attempt starts afresh.
drag_and_drop() {
  local source_pid src_left src_top src_w src_h from_x from_y step
  "$DRAG_SOURCE" "$docs/report.txt" "$tools/recorder.desktop" >"$DT_TMP/drag.log" 2>&1 &
  source_pid=$!
  DT_PIDS+=("$source_pid")
  dt_wait_window "$source_pid" '^Drag source$'
  read -r src_left src_top src_w src_h < <(dt_geometry "$DT_WIN")
  from_x=$((src_left + src_w / 2))
  from_y=$((src_top + src_h / 2))
  xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
  for step in 1 2 3 4 5; do
    xdotool mousemove --sync $((from_x + step * 5)) $((from_y + step * 5))
    sleep 0.1
  done
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --sync $((from_x + (drop_x - from_x) * step / 10)) \
      $((from_y + (drop_y - from_y) * step / 10))
    sleep 0.1
  done
  for step in 1 2 3; do
    xdotool mousemove --sync $((drop_x + step)) "$drop_y"
    sleep 0.5
  done
  sleep 1
  xdotool mouseup 1
}
drag_ended() { grep -q '^dropped as' "$DT_TMP/drag.log"; }
# On a busy machine the dragging program may still cancel a drag that xdotool plays; a
# cancelled drag changes nothing, so it is tried again with a fresh drag source.
for attempt in 1 2 3; do
  drag_and_drop
  dt_poll 10 drag_ended || dt_fail "the drag did not end"
  grep -q '^dropped as 0$' "$DT_TMP/drag.log" || break
  echo "the drag was cancelled (attempt $attempt)"
  kill "${DT_PIDS[-1]}"
done
grep -q '^dropped as 4$' "$DT_TMP/drag.log" ||
  dt_fail "the drop was not taken as a link: $(cat "$DT_TMP/drag.log")"
echo "ok: the drop was taken as a link, the dragged files stay where they are"

data=$DT_USER_DIR/UserData.txt
first=("Software,Notepad,$DT_TMP/desktop-share/notepad,0" "Software,report,$docs/report.txt,3")
both=("${first[@]}" "Software,Recorder,$tools/recorder.sh [--from \"drop test\"],1")

# Save in the editor that shows next; UserData.txt then holds the lines.
save_expecting() { # save_expecting WHAT LINE...
  local what=$1
  shift
  dt_wait_window "$DT_PID" '^Button$'
  sleep 0.5
  dt_shot "editor-$what"
  dt_click_in_window "$DT_WIN" "$SAVE_X" "$SAVE_Y"
  dt_poll 10 cmp -s "$data" <(printf '%s\r\n' "$@") ||
    dt_fail "after the $what UserData.txt holds $(od -c "$data" | head -n 12)"
}
save_expecting file "${first[@]}"
echo "ok: the file's record follows the new user's one"
save_expecting entry "${both[@]}"
echo "ok: the desktop entry's record follows, its command with bracketed arguments"
[ -f "$DT_ROOT/Button Images/Recorder.jpg" ] || dt_fail "the entry's icon was not saved as its picture"
echo "ok: the entry's icon is its button's picture"

# Three buttons and the caption row: 4 x 40 + 62 high.
dt_expect_size "$window" 246 222 "after the two new buttons"
dt_shot window
# The recorder is the third row of the column.
dt_click_in_window "$window" $((DT_CONTENT_X + 22 + 90)) $((DT_CONTENT_Y + 80 + 20))
dt_expect_started "$tools/recorder.sh" --from "drop test"
echo "ok: the entry's button started its command with --from, drop test"

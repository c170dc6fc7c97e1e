#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Edits of one button without the Manage Buttons window: a button dragged onto another
# category's column moves its record there (ended by Escape, the same drag moves nothing),
# and the button's own menu modifies and removes it. Each time the files hold exactly what
# the Manage Buttons window would have written (its rows: grouped by category in list
# order, "0" for an empty icon index) and the launcher reloads.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin
dt_write_ini

dt_write_settings 40 180 YES
dt_write_lines "$DT_USER_DIR/UserCategories.txt" Tools Games
dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Tools]" "Default Expanded=YES" \
  "[Games]" "Default Expanded=YES"
dt_write_lines "$DT_USER_DIR/UserData.txt" \
  "Games,Chess,chess,0" "Tools,Edit,edit,2" "Tools,Calc,calc" "Games,Go,go,1"
data=$DT_USER_DIR/UserData.txt
categories=$DT_USER_DIR/UserCategories.txt
cp "$categories" "$DT_TMP/categories.before"

# Relative to the button editor (933 x 293): the name box and Save.
NAME_X=628
NAME_Y=35
SAVE_X=853
SAVE_Y=273

dt_start_tarvik quick-edits
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
# Two columns of 22 + 180 pixels (side captions), two buttons each and the caption row.
dt_expect_size "$window" 448 210 "two columns"

at_button() { # at_button COLUMN ROW: the screen position of a button's middle
  local left top
  read -r left top _ _ < <(dt_geometry "$window")
  echo $((left + DT_CONTENT_X + 202 * $1 + 22 + 90)) $((top + DT_CONTENT_Y + 40 * $2 + 20))
}

expect_records() { # expect_records WHAT LINE...: UserData.txt holds these lines, CR LF
  local what=$1
  shift
  # A file, not a pipe: the poll reads it once per try.
  printf '%s\r\n' "$@" >"$DT_TMP/expected"
  dt_poll 10 cmp -s "$data" "$DT_TMP/expected" ||
    dt_fail "$what: UserData.txt holds: $(tr "\r\n" "| " <"$data")"
  cmp -s "$categories" "$DT_TMP/categories.before" || dt_fail "$what: UserCategories.txt changed"
  echo "ok: $what: UserData.txt holds what Manage Buttons would write"
}

hold_and_move() { # hold_and_move FROM_X FROM_Y TO_X TO_Y: the left button held down
  # Small steps, as a hand moves: the drag starts past the drag distance.
  xdotool mousemove --sync "$1" "$2" mousedown 1
  for step in $(seq 1 10); do
    xdotool mousemove --sync $(($1 + ($3 - $1) * step / 10)) $(($2 + ($4 - $2) * step / 10))
  done
}

# Drag Tools/Edit (column 0, row 0) into the free row below the Games buttons.
read -r fx fy < <(at_button 0 0)
read -r tx ty < <(at_button 1 2)
# First Escape ends the drag before the release: nothing moves or is written.
cp "$data" "$DT_TMP/data.before"
hold_and_move "$fx" "$fy" "$tx" "$ty"
sleep 0.3
dt_shot drag-mark # the Games column framed
xdotool key Escape
xdotool mouseup 1
xdotool mousemove --sync 10 10
sleep 1
cmp -s "$data" "$DT_TMP/data.before" ||
  dt_fail "Escape: UserData.txt holds: $(tr "\r\n" "| " <"$data")"
dt_expect_size "$window" 448 210 "after the drag ended by Escape"
echo "ok: a drag ended by Escape moves nothing"
hold_and_move "$fx" "$fy" "$tx" "$ty"
xdotool mouseup 1
xdotool mousemove --sync 10 10
expect_records "drag to another category" \
  "Tools,Calc,calc,0" "Games,Chess,chess,0" "Games,Go,go,1" "Games,Edit,edit,2"
# Tools now holds one button, Games three: the window grows by one row.
dt_expect_size "$window" 448 222 "after the drag"
dt_shot after-drag

menu_item() { # menu_item COLUMN ROW DOWNS: the button's own menu, the DOWNS-th item
  read -r x y < <(at_button "$1" "$2")
  xdotool mousemove --sync "$x" "$y" click 3
  sleep 0.5
  dt_shot "menu-$1-$2"
  for _ in $(seq "$3"); do xdotool key Down; done
  xdotool key Return
}

# Modify Games/Chess (column 1, row 0): the editor opens on its record.
menu_item 1 0 1
dt_wait_window "$DT_PID" '^Button$'
editor=$DT_WIN
dt_click_in_window "$editor" "$NAME_X" "$NAME_Y"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 Knight
dt_shot editor
dt_click_in_window "$editor" "$SAVE_X" "$SAVE_Y"
expect_records "modify from the button's menu" \
  "Tools,Calc,calc,0" "Games,Knight,chess,0" "Games,Go,go,1" "Games,Edit,edit,2"

# Remove Games/Go (column 1, row 1) after the question, answered Yes.
menu_item 1 1 2
question() { xdotool search --onlyvisible --pid "$DT_PID" --name '^Tarvik$' | grep -vx "$window"; }
dt_poll 10 question >/dev/null || dt_fail "no removal question"
dt_shot question
# Its default answer is No; Y answers Yes.
xdotool windowactivate --sync "$(question | head -n1)" key --clearmodifiers y
expect_records "remove from the button's menu" \
  "Tools,Calc,calc,0" "Games,Knight,chess,0" "Games,Edit,edit,2"
dt_expect_size "$window" 448 210 "after the removal"
dt_shot after-remove

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A button added through the Manage Buttons window: the editor's category, name and
# target are saved after the new user's button, the launcher reloads with the second
# button, and a click on it starts the target with its bracketed arguments.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin
dt_write_ini

tools="$DT_TMP/tools"
mkdir -p "$tools"
cp "$DT_HERE/recorder.sh" "$tools/recorder.sh"
target="$tools/recorder.sh [--from \"manage window\"]"

# Relative to the launcher window: the title panel's Manage Buttons button.
MANAGE_X=60
TOOL_Y=22
# Relative to the Manage Buttons window (1283 x 671): Add New Button, the second tool of
# the Buttons page's tool bar below the tabs, and the tick left of the cross in the
# 38-pixel bottom bar.
ADD_X=61
ADD_Y=57
SAVE_ALL_X=1228
SAVE_ALL_Y=652
# Relative to the button editor (933 x 293): the name and target boxes and Save.
NAME_X=628
NAME_Y=35
TARGET_X=416
TARGET_Y=92
SAVE_X=853
SAVE_Y=273

dt_start_tarvik add-button
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
dt_expect_size "$window" 246 210 "new user"

dt_open_from "$window" "$MANAGE_X" "$TOOL_Y" '^Manage Buttons$'
manage=$DT_WIN
dt_geometry "$manage" | grep -q ' 1283 671$' || dt_fail "Manage Buttons at $(dt_geometry "$manage")"
dt_click_in_window "$manage" "$ADD_X" "$ADD_Y"
dt_wait_window "$DT_PID" '^Button$'
editor=$DT_WIN

dt_click_in_window "$editor" "$NAME_X" "$NAME_Y"
xdotool type --delay 5 Rec
# Back to the category box (it comes before the name in the Tab order); Down takes its
# first entry, the new user's one category.
xdotool key --clearmodifiers shift+Tab Down
dt_click_in_window "$editor" "$TARGET_X" "$TARGET_Y"
xdotool type --delay 5 "$target"
dt_shot editor
dt_click_in_window "$editor" "$SAVE_X" "$SAVE_Y"
dt_poll 10 dt_is_hidden "$editor" ||
  dt_fail "the button editor stayed open after Save"
dt_shot manage
dt_click_in_window "$manage" "$SAVE_ALL_X" "$SAVE_ALL_Y"
dt_poll 10 dt_is_hidden "$manage" ||
  dt_fail "the Manage Buttons window stayed open after the tick"

data=$DT_USER_DIR/UserData.txt
# In a file: a pipe would be empty on every try after the first.
expected=$DT_TMP/expected-UserData.txt
printf '%s\r\n' "Software,Notepad,$DT_TMP/desktop-share/notepad,0" "Software,Rec,$target,0" >"$expected"
dt_poll 10 cmp -s "$data" "$expected" || dt_fail "UserData.txt holds $(od -c "$data" | head -n 12)"
echo "ok: UserData.txt holds the new record after the new user's one"

# Two buttons and the caption row, 3 x 40 + 62 high, stay under the 210 minimum.
dt_expect_size "$window" 246 210 "after the new button"
dt_shot window
# The new button is the second row of the one expanded column (side captions).
dt_click_in_window "$window" $((DT_CONTENT_X + 22 + 90)) $((DT_CONTENT_Y + 40 + 20))
dt_expect_started "$tools/recorder.sh" --from "manage window"
echo "ok: the new button started its target with --from, manage window"

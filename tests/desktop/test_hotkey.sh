#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ctrl+Alt+Space shows the launcher from anywhere with the keyboard on its buttons, brings
# it to the front when another window has the keyboard, and hides it when it has the
# keyboard itself; Num Lock and Caps Lock make no difference.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_need_bare_window
dt_begin
dt_write_ini

tools=$DT_TMP/tools
mkdir -p "$tools"
cp "$DT_HERE/recorder.sh" "$tools/first.sh"
dt_write_settings 40 180 YES
dt_write_lines "$DT_USER_DIR/UserCategories.txt" Tools
dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Tools]" "Default Expanded=YES"
dt_write_lines "$DT_USER_DIR/UserData.txt" "Tools,First,$tools/first.sh [--from keyboard],1"

dt_start_tarvik hotkey
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
dt_expect_size "$window" 246 210 "at start"

hotkey() { xdotool key --clearmodifiers ctrl+alt+space; }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }

# Hidden by its minimise button (right edge of the title panel).
dt_click_in_window "$window" 225 22
dt_poll 10 dt_is_hidden "$window" || dt_fail "the minimise button did not hide the window"

hotkey
dt_poll 10 dt_is_viewable "$window" || dt_fail "the combination did not show the hidden window"
dt_expect_size "$window" 246 210 "shown by the combination"
dt_poll 10 active || dt_fail "the window shown by the combination does not have the keyboard"
dt_shot shown
# The keyboard is on the category panel: Down selects the first button, Return starts it.
xdotool key --clearmodifiers Down Return
dt_poll 10 test -f "$tools/first.sh.args" || dt_fail "Down and Return started nothing"
[ "$(cat "$tools/first.sh.args")" = "--from
keyboard" ] || dt_fail "the button started with $(cat "$tools/first.sh.args")"
echo "ok: the keyboard was on the buttons"

hotkey
dt_poll 10 dt_is_hidden "$window" || dt_fail "the combination did not hide the window that had the keyboard"
dt_shot hidden
echo "ok: hidden again"

# With the lock keys on, the combination still arrives.
xdotool key Num_Lock Caps_Lock
hotkey
dt_poll 10 dt_is_viewable "$window" || dt_fail "with Num Lock and Caps Lock on, the window stayed hidden"
xdotool key Num_Lock Caps_Lock
echo "ok: shown with the lock keys on"

# Another window takes the keyboard: the combination brings the launcher to the front.
dt_cover_screen
cover=$DT_COVER
dt_poll 10 bash -c "[ \"\$(xdotool getactivewindow)\" = $cover ]" ||
  dt_fail "the bare window did not take the keyboard"
# The window manager keeps the keyboard with a window the user worked in a moment ago.
sleep 1
hotkey
dt_poll 10 active || dt_fail "the combination did not bring the covered launcher to the front"
dt_is_viewable "$window" || dt_fail "the covered launcher was hidden instead"
dt_expect_size "$window" 246 210 "brought to the front"
dt_shot in-front
hotkey
dt_poll 10 dt_is_hidden "$window" || dt_fail "the combination did not hide the launcher in front"
kill -0 "$DT_PID" 2>/dev/null || dt_fail "tarvik ended"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second copy shows "You already have Tarvik running." and ends once the box is
# confirmed; the first copy keeps running with its window where it was. The box's text
# is read through the accessibility bus, so the test runs inside its own session bus.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_in_own_session_bus "$@"
dt_begin
dt_write_ini
dt_start_accessibility_bus

text="You already have Tarvik running."

dt_start_tarvik first
first=$DT_PID
dt_wait_window "$first" '^Tarvik$'
window=$DT_WIN
dt_expect_size "$window" 246 210 "the first copy"

dt_start_tarvik second
second=$DT_PID
box_shown() { [ -n "$(dt_visible_window "$second" .)" ]; }
dt_poll 20 box_shown || dt_fail "the second copy showed no message box"
box=$(dt_visible_window "$second" .)
dt_poll 20 /usr/bin/python3 "$DT_HERE/atspi_text.py" "$second" "$text" ||
  dt_fail "the box does not say '$text': $(/usr/bin/python3 "$DT_HERE/atspi_text.py" "$second" "$text")"
echo "ok: the second copy says '$text'"
# Nothing but the box: no launcher window, no tray icon.
windows=$({ xdotool search --all --onlyvisible --pid "$second" || true; } | wc -l)
[ "$windows" = 1 ] || dt_fail "the second copy shows $windows windows"
dt_shot message

xdotool windowactivate --sync "$box" key Return
ended() { ! kill -0 "$second" 2>/dev/null; }
dt_poll 20 ended || dt_fail "the second copy did not end after the box was confirmed"
status=0
wait "$second" || status=$?
echo "ok: the second copy ended (exit status $status)"

kill -0 "$first" 2>/dev/null || dt_fail "the first copy ended"
dt_is_viewable "$window" || dt_fail "the first copy's window is no longer shown"
dt_expect_size "$window" 246 210 "the first copy after the second one ended"
dt_shot first-still-running

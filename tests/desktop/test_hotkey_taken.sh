#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another program holds Ctrl+Alt+Space: the user is told so, naming the combination, and
# the launcher runs on without it; the combination stays with the other program.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
holder_program=${TARVIK_KEY_HOLDER:-}
[ -x "$holder_program" ] || {
  echo "TARVIK_KEY_HOLDER must name the key holder program" >&2
  exit 1
}
dt_begin
dt_write_ini

"$holder_program" >"$DT_TMP/holder.log" 2>&1 &
DT_PIDS+=("$!")
dt_poll 10 grep -q held "$DT_TMP/holder.log" || dt_fail "the key holder could not take the combination"

dt_start_tarvik taken
box_shown() { [ -n "$(dt_visible_window "$DT_PID" '^ Tarvik$')" ]; }
dt_poll 20 box_shown || dt_fail "no message about the taken combination"
box=$(dt_visible_window "$DT_PID" '^ Tarvik$')
dt_shot told
# The box's text, naming the combination, is checked by the widget tests and seen in the
# screenshot; here it is answered with Return.
xdotool windowactivate --sync "$box" key Return
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
dt_expect_size "$window" 246 210 "running on without the combination"
dt_shot running

# The combination goes to the other program: the launcher neither hides nor tells again.
xdotool key --clearmodifiers ctrl+alt+space
sleep 1
dt_is_viewable "$window" || dt_fail "the combination reached the launcher"
[ -z "$(dt_visible_window "$DT_PID" '^ Tarvik$')" ] || dt_fail "a second message was shown"
kill -0 "$DT_PID" 2>/dev/null || dt_fail "tarvik ended"
echo "ok: told once, running on"

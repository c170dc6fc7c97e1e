#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second start brings the running copy's window back and to the front, however it was
# put away: hidden to the tray, minimised by the window manager, or covered by another
# window. The second copy still says "You already have Tarvik running." and ends.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_need_bare_window
dt_begin
dt_write_ini

dt_start_tarvik first
first=$DT_PID
dt_wait_window "$first" '^Tarvik$'
window=$DT_WIN
dt_expect_size "$window" 246 210 "the first copy"


second_start() { # second_start CASE: a second copy, its box confirmed
  dt_start_tarvik "second-$1"
  local second=$DT_PID box
  box_shown() { [ -n "$(dt_visible_window "$second" .)" ]; }
  dt_poll 20 box_shown || dt_fail "$1: the second copy showed no message box"
  box=$(dt_visible_window "$second" .)
  [ "$(xdotool getwindowname "$box")" != Tarvik ] || dt_fail "$1: the second copy shows a launcher"
  dt_shot "$1-box"
  xdotool windowactivate --sync "$box" key Return
  ended() { ! kill -0 "$second" 2>/dev/null; }
  dt_poll 20 ended || dt_fail "$1: the second copy did not end after its box"
  wait "$second" 2>/dev/null || true
}

expect_back() { # expect_back CASE
  dt_poll 10 dt_is_viewable "$window" || dt_fail "$1: the window did not come back"
  dt_expect_size "$window" 246 210 "$1: back in its place"
}

# Hidden to the tray by its minimise button (right edge of the title panel).
dt_click_in_window "$window" 225 22
dt_poll 10 dt_is_hidden "$window" || dt_fail "the minimise button did not hide the window"
second_start hidden
expect_back hidden

# Minimised by the window manager.
xdotool windowminimize --sync "$window"
second_start minimised
expect_back minimised

# Covered by an ordinary window over the whole screen.
dt_cover_screen
cover=$DT_COVER
dt_poll 10 dt_above "$cover" "$window" || dt_fail "the bare window does not cover the launcher"
second_start covered
dt_poll 10 dt_above "$window" "$cover" || dt_fail "covered: the window was not brought to the front"
expect_back covered
dt_shot covered-brought-back
kill -0 "$first" 2>/dev/null || dt_fail "the first copy ended"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tray icon is docked in the panel; a click on it hides the window, a second click
# shows it again in its docked place.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin
dt_write_ini

dt_start_tarvik tray
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
dt_expect_size "$window" 246 210 "before the tray clicks"

dt_find_tray_icon
tray_x=$DT_TRAY_X
tray_y=$DT_TRAY_Y
echo "ok: tray icon at $tray_x,$tray_y"

dt_click "$tray_x" "$tray_y"
dt_poll 10 dt_is_hidden "$window" || dt_fail "the first tray click did not hide the window"
echo "ok: hidden by the tray click"
dt_shot hidden

dt_click "$tray_x" "$tray_y"
dt_poll 10 dt_is_viewable "$window" || dt_fail "the second tray click did not show the window"
dt_expect_size "$window" 246 210 "shown again by the tray click"
dt_shot restored

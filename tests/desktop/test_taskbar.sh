#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher window stays off the panel's task list: it carries the skip-taskbar state,
# and the panel draws no task for it, while it does draw one for an ordinary window.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_need_bare_window
dt_begin
dt_write_ini

# The task list's part of the panel: right of the desktop name, left of tray and clock.
task_list() { import -window root -crop 1500x$DT_PANEL_H+150+$((DT_SCREEN_H - DT_PANEL_H)) rgb:- | md5sum; }
empty=$(task_list)

dt_start_tarvik taskbar
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
skipping() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
dt_poll 10 skipping || dt_fail "no skip-taskbar state: $(xprop -id "$window" _NET_WM_STATE)"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_PAGER ||
  dt_fail "no skip-pager state: $(xprop -id "$window" _NET_WM_STATE)"
echo "ok: skip-taskbar and skip-pager states"

# An ordinary window started after the launcher gets a task; once the panel shows it,
# the panel has also taken the launcher's window into account.
env HOME="$DT_TMP/home" QT_QPA_PLATFORM=xcb "$DT_BARE" >"$DT_TMP/bare.log" 2>&1 &
bare_pid=$!
DT_PIDS+=("$bare_pid")
tasks_shown() { [ "$(task_list)" != "$empty" ]; }
dt_poll 10 tasks_shown || dt_fail "the panel shows no task even for an ordinary window"
dt_shot with-ordinary-window
kill "$bare_pid"
wait "$bare_pid" 2>/dev/null || true
# With the ordinary window gone the task list must be empty again: no task is left for
# the launcher.
tasks_gone() { [ "$(task_list)" = "$empty" ]; }
dt_poll 10 tasks_gone || dt_fail "the panel shows a task for the launcher window"
dt_is_viewable "$window" || dt_fail "the launcher window is no longer shown"
echo "ok: no task on the panel"
dt_shot launcher-only

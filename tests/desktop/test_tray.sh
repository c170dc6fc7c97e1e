#!/usr/bin/env bash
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

# The tray icon is a small window of the program embedded in the panel; prints the
# screen position of its centre.
tray_icon_centre() {
  xwininfo -root -tree | awk -v top=$((DT_SCREEN_H - DT_PANEL_H)) '
    /\("tarvik" / {
      for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) size = $i
      split(size, s, /[x+]/)
      n = split($NF, p, "+")
      if (p[n] >= top) { print p[n - 1] + int(s[1] / 2), p[n] + int(s[2] / 2); exit }
    }'
}
tray_docked() { [ -n "$(tray_icon_centre)" ]; }
dt_poll 10 tray_docked || dt_fail "no tray icon in the panel"
read -r tray_x tray_y < <(tray_icon_centre)
echo "ok: tray icon at $tray_x,$tray_y"

hidden() { ! dt_is_viewable "$window"; }
dt_click "$tray_x" "$tray_y"
dt_poll 10 hidden || dt_fail "the first tray click did not hide the window"
echo "ok: hidden by the tray click"
dt_shot hidden

dt_click "$tray_x" "$tray_y"
dt_poll 10 dt_is_viewable "$window" || dt_fail "the second tray click did not show the window"
dt_expect_size "$window" 246 210 "shown again by the tray click"
dt_shot restored

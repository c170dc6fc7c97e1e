#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings dialog, opened from the title panel, changes the button width: the ten
# user settings and the hotkey are written back with the new width, and the launcher reloads and docks
# at its new width above the panel.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin
dt_write_ini

# Relative to the launcher window: the title panel's settings button.
SETTINGS_X=22
TOOL_Y=22
# Relative to the settings dialog (484 x 555: the designed 521 and the hotkey's row): the
# button width slider and the tick of the 40-pixel bottom bar, left of the 34-pixel cross
# at the right edge.
WIDTH_SLIDER_X=280
WIDTH_SLIDER_Y=325
OK_X=433
OK_Y=536

dt_start_tarvik settings-width
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
# A new user: one expanded category with one button, 180 + 22 + 44 wide.
dt_expect_size "$window" 246 210 "new user"
settings=$DT_USER_DIR/UserSettings.ini
grep -qx 'Button Width=180.' "$settings" || dt_fail "the new user's width is not 180"

dt_open_from "$window" "$SETTINGS_X" "$TOOL_Y" '^Tarvik Settings$'
dialog=$DT_WIN
dt_geometry "$dialog" | grep -q ' 484 555$' || dt_fail "settings dialog at $(dt_geometry "$dialog")"
# The click gives the slider the keyboard (it may also move it); Home takes it to 150,
# and ten steps of 5 to 200.
dt_click_in_window "$dialog" "$WIDTH_SLIDER_X" "$WIDTH_SLIDER_Y"
xdotool key --clearmodifiers Home
for _ in $(seq 10); do xdotool key --clearmodifiers Right; done
dt_shot dialog
dt_click_in_window "$dialog" "$OK_X" "$OK_Y"
dt_poll 10 dt_is_hidden "$dialog" ||
  dt_fail "the settings dialog stayed open after OK"

# Every key once, with the new width and the rest as the new user had them.
expect_setting() { # expect_setting KEY VALUE
  local found
  found=$(awk -F= -v key="$1" '{sub(/\r$/, "")} {k=$1; sub(/^ +/, "", k); sub(/ +$/, "", k)}
    k == key {v=substr($0, index($0, "=") + 1); sub(/^ +/, "", v); print v}' "$settings")
  [ "$found" = "$2" ] || dt_fail "UserSettings.ini: '$1' is '$found', expected '$2'"
}
dt_poll 10 grep -qx 'Button Width=200.' "$settings" ||
  dt_fail "UserSettings.ini holds: $(tr '\r\n' ' |' <"$settings")"
head -n1 "$settings" | grep -qx '\[User Settings\].' || dt_fail "no [User Settings] heading"
[ "$(wc -l <"$settings")" -eq 12 ] || dt_fail "UserSettings.ini has $(wc -l <"$settings") lines"
expect_setting "Users Name" ""
expect_setting "Tarvik always stays on top" NO
expect_setting "Auto minimise After App Launch" NO
expect_setting "Button Colour" clWhite
expect_setting "Button Hover Colour" clCream
expect_setting "Button Height" 40
expect_setting "Button Width" 200
expect_setting "Panel Gradients" YES
expect_setting "Panel Label on side" YES
expect_setting "Button Icons" YES
expect_setting "Show Launcher Hotkey" Ctrl+Alt+Space
echo "ok: UserSettings.ini holds the ten settings and the hotkey with Button Width=200"

# 200 + 22 + 44 wide, still docked one pixel in from the right and above the panel.
dt_expect_size "$window" 266 210 "after the width change"
dt_is_viewable "$window" || dt_fail "the launcher is hidden after the settings"
dt_shot window

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader is told where the launcher, its category panel, its categories and
# buttons really are: at every start, and after a category collapses or expands (which
# resizes and moves the window). The window's place is compared with the X server's, and
# a click at the place reported for a category or a button hits that category or button.
# The program's own idea of its place also decides whether it is covered: a tray click
# brings a covered window to the front instead of hiding it.
if [ -z "${TARVIK_DT_SESSION_BUS:-}" ]; then
  TARVIK_DT_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_need_bare_window
dt_begin
dt_write_ini

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$DT_TMP/atspi.log" 2>&1 &
DT_PIDS+=("$!")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
STARTS=6

# Side captions, 22-pixel strips: Apps (collapsed), Games (expanded), Office (collapsed).
dt_write_settings 40 180 YES
dt_write_lines "$DT_USER_DIR/UserCategories.txt" Apps Games Office
dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Apps]" "Default Expanded=NO" \
  "[Games]" "Default Expanded=YES" "[Office]" "Default Expanded=NO"
recorder=$DT_TMP/g2.sh
cp "$DT_HERE/recorder.sh" "$recorder"
dt_write_lines "$DT_USER_DIR/UserData.txt" "Apps,a1,/bin/true,0" "Apps,a2,/bin/true,1" \
  "Games,g1,/bin/true,0" "Games,g2,$recorder [start],0" "Office,o1,/bin/true,0"

places_agree() { # the centres of the window's named objects go to DT_TMP/centres
  # shellcheck disable=SC2046 # the geometry is four numbers
  /usr/bin/python3 "$DT_HERE/atspi_extents.py" "$DT_PID" $(dt_geometry "$window") \
    >"$DT_TMP/centres" 2>&1
}

expect_places() { # expect_places WHAT
  dt_poll 10 places_agree || dt_fail "$1: $(cat "$DT_TMP/centres")"
  echo "ok: $1: the accessibility bus agrees with the screen ($(dt_geometry "$window"))"
}

click_reported() { # click_reported NAME: at the centre the accessibility bus reports
  local x y
  read -r x y < <(awk -F '\t' -v name="$1" '$1 == name {print $2, $3}' "$DT_TMP/centres")
  [ -n "$x" ] || dt_fail "no place reported for $1"
  dt_click "$x" "$y"
}

restore_by_second_start() { # the second copy's box is confirmed and it ends
  local first=$DT_PID
  dt_start_tarvik "second$start"
  local second=$DT_PID box
  box_shown() { [ -n "$(dt_visible_window "$second" .)" ]; }
  dt_poll 20 box_shown || dt_fail "start $start: the second copy showed no message box"
  box=$(dt_visible_window "$second" .)
  xdotool windowactivate --sync "$box" key Return
  ended() { ! kill -0 "$second" 2>/dev/null; }
  dt_poll 20 ended || dt_fail "start $start: the second copy did not end after its box"
  wait "$second" 2>/dev/null || true
  DT_PID=$first
}

# An ordinary window over the launcher and nothing else of the screen.
tray_click_when_covered() {
  "$DT_BARE" 340x330 >"$DT_TMP/bare$start.log" 2>&1 &
  local bare=$! cover left top width height x y w h
  DT_PIDS+=("$bare")
  dt_wait_window "$bare" '^Bare window$'
  cover=$DT_WIN
  xdotool windowmove --sync "$cover" 1590 740
  xdotool windowactivate --sync "$cover"
  read -r left top width height < <(dt_geometry "$cover")
  read -r x y w h < <(dt_geometry "$window")
  if [ "$left" -gt "$x" ] || [ "$top" -gt "$y" ] || [ $((left + width)) -lt $((x + w)) ] ||
    [ $((top + height)) -lt $((y + h)) ]; then
    dt_fail "start $start: the bare window does not cover the launcher ($(dt_geometry "$cover"))"
  fi
  dt_find_tray_icon
  dt_poll 10 dt_above "$cover" "$window" || dt_fail "start $start: the launcher is not covered"
  dt_click "$DT_TRAY_X" "$DT_TRAY_Y"
  dt_poll 10 dt_above "$window" "$cover" ||
    dt_fail "start $start: a tray click did not bring the covered window to the front"
  dt_is_viewable "$window" || dt_fail "start $start: a tray click hid the covered window"
  echo "ok: start $start: a tray click brings the covered window to the front"
  kill "$bare"
  wait "$bare" 2>/dev/null || true
}

for start in $(seq "$STARTS"); do
  dt_start_tarvik "start$start"
  dt_wait_window "$DT_PID" '^Tarvik$'
  window=$DT_WIN
  dt_expect_size "$window" 290 210 "start $start"
  tray_click_when_covered
  expect_places "start $start"
  rm -f "$recorder.args"
  click_reported g2
  dt_poll 10 test -f "$recorder.args" || dt_fail "start $start: a click at g2's place started nothing"
  echo "ok: start $start: a click at g2's reported place started it"
  click_reported Games
  dt_expect_size "$window" 215 210 "start $start, Games collapsed at its reported place"
  expect_places "start $start, Games collapsed"
  click_reported Apps
  dt_expect_size "$window" 290 210 "start $start, Apps expanded at its reported place"
  expect_places "start $start, Apps expanded"
  [ "$start" = 1 ] && dt_shot first-start
  # Put away and brought back by a second start: the window manager frames it anew.
  click_reported Minimise
  dt_poll 10 dt_is_hidden "$window" || dt_fail "start $start: a click at Minimise's reported place left it shown"
  restore_by_second_start
  dt_poll 10 dt_is_viewable "$window" || dt_fail "start $start: a second start did not restore it"
  dt_expect_size "$window" 290 210 "start $start, restored"
  expect_places "start $start, restored"
  kill "$DT_PID"
  wait "$DT_PID" 2>/dev/null || true
done

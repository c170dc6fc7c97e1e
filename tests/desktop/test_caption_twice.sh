#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two clicks at the same place on a category's caption strip collapse the category and
# expand it again, although collapsing narrows the docked window from the left: while the
# pointer stays over the window it keeps its left edge and width, and takes its exact size
# when the pointer leaves. Nothing is launched. A key press toggles with an exact size.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin
dt_write_ini

# Every button is a recorder, so any launch leaves a file behind.
tools="$DT_TMP/tools"
mkdir -p "$tools"
records=()
for category in Apps Games Office; do
  for row in 1 2 3; do
    cp "$DT_HERE/recorder.sh" "$tools/$category$row.sh"
    records+=("$category,$category $row,$tools/$category$row.sh,1")
  done
done
dt_write_settings 40 180 YES
dt_write_lines "$DT_USER_DIR/UserCategories.txt" Apps Games Office
dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Apps]" "Default Expanded=YES" \
  "[Games]" "Default Expanded=YES" "[Office]" "Default Expanded=YES"
dt_write_lines "$DT_USER_DIR/UserData.txt" "${records[@]}"

launched() { compgen -G "$tools/*.args" >/dev/null; }

dt_start_tarvik twice
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
# Three columns of 22 + 180, plus 44; (3 + 1) x 40 + 62 high.
dt_expect_size "$window" 650 222 "all three expanded"
read -r left top _ _ < <(dt_geometry "$window")
x=$((left + DT_CONTENT_X + 11)) # the Apps strip, beside its third button
y=$((top + DT_CONTENT_Y + 100))

xdotool mousemove --sync "$x" "$y" click 1
sleep 1 # longer than a double click
dt_shot collapsed-under-pointer
dt_geometry_is "$window" "$left $top 650 222" ||
  dt_fail "the window moved under the pointer: '$(dt_geometry "$window")'"
xdotool click 1
sleep 1
xdotool mousemove --sync 10 10
dt_expect_size "$window" 650 222 "Apps expanded again by the second click"
sleep 1
if launched; then dt_fail "a click on the strip launched $(ls "$tools"/*.args)"; fi
echo "ok: nothing launched"

# The same click, then the pointer leaves: the window takes its exact size.
xdotool mousemove --sync "$x" "$y" click 1
sleep 1
xdotool mousemove --sync 10 10
dt_expect_size "$window" 470 222 "Apps collapsed, pointer gone"

# The keyboard's toggle sizes the window at once, even with the pointer over it: Games
# is collapsed by a click (the window holds), then Office by the keyboard.
read -r left top _ _ < <(dt_geometry "$window")
xdotool mousemove --sync $((left + DT_CONTENT_X + 22 + 11)) $((top + DT_CONTENT_Y + 100)) click 1
sleep 1
dt_geometry_is "$window" "$left $top 470 222" || dt_fail "the window moved under the pointer"
xdotool key --window "$window" Right space
dt_expect_size "$window" 215 222 "Office collapsed by the keyboard under the pointer"
if launched; then dt_fail "a click on the strip launched $(ls "$tools"/*.args)"; fi
dt_shot end

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A click on a button starts its target: the program part before "[" is run directly,
# the bracketed part is split into arguments (double quotes group words), and a target
# without brackets runs with none. The program's folder name holds a blank.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin
dt_write_ini

tools="$DT_TMP/my tools"
mkdir -p "$tools"
cp "$DT_HERE/recorder.sh" "$tools/with-parameters.sh"
cp "$DT_HERE/recorder.sh" "$tools/plain.sh"
dt_write_settings 40 180 YES
dt_write_lines "$DT_USER_DIR/UserCategories.txt" Tools
dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Tools]" "Default Expanded=YES"
dt_write_lines "$DT_USER_DIR/UserData.txt" \
  "Tools,With parameters,$tools/with-parameters.sh [--flag \"two words\" last],1" \
  "Tools,Plain,$tools/plain.sh,1"

dt_start_tarvik launch
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN

click_button() { # click_button ROW: a button of the one expanded column (side captions)
  dt_click_in_window "$window" $((DT_CONTENT_X + 22 + 90)) $((DT_CONTENT_Y + 40 * $1 + 20))
}

# The recorder writes one line per argument; without arguments its printf still writes
# one empty line.
expect_args() { # expect_args RECORDER ARGUMENT...
  dt_poll 10 test -f "$1.args" || dt_fail "$(basename "$1") was not started"
  cmp -s "$1.args" <(if [ $# -gt 1 ]; then printf '%s\n' "${@:2}"; else printf '\n'; fi) ||
    dt_fail "$(basename "$1") got: $(sed 's/.*/[&]/' "$1.args" | tr '\n' ' ')"
  echo "ok: $(basename "$1") started with ${*:2}"
}

click_button 0
expect_args "$tools/with-parameters.sh" --flag "two words" last
click_button 1
expect_args "$tools/plain.sh"
# Without the auto-minimise option the window stays where it was.
dt_is_viewable "$window" || dt_fail "the window was hidden after a launch"
dt_expect_size "$window" 246 210 "after the launches"
dt_shot after-launch

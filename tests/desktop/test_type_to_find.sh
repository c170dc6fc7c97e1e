#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Typing part of a caption on the launcher finds the button, also in a collapsed category;
# the keys move between the buttons found, and Enter starts the found button's program with
# its bracketed arguments, minimising the launcher as a click would. The window keeps its
# size while the typed text picks out buttons. What was typed and the number found are read
# through the accessibility bus, so the test runs inside its own session bus.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_in_own_session_bus "$@"
dt_begin
dt_write_ini
dt_start_accessibility_bus

tools="$DT_TMP/tools"
mkdir -p "$tools"
cp "$DT_HERE/recorder.sh" "$tools/player.sh"
cp "$DT_HERE/recorder.sh" "$tools/sound.sh"
dt_write_settings 40 180 YES
sed -i 's/Auto minimise After App Launch =NO/Auto minimise After App Launch =YES/' \
  "$DT_USER_DIR/UserSettings.ini"
dt_write_lines "$DT_USER_DIR/UserCategories.txt" Tools Media
dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Tools]" "Default Expanded=YES" \
  "[Media]" "Default Expanded=NO"
dt_write_lines "$DT_USER_DIR/UserData.txt" \
  "Tools,Plain,$tools/player.sh [plain],1" \
  "Tools,Record player,$tools/player.sh [--player],1" \
  "Tools,Notes,$tools/player.sh [notes],3" \
  "Media,Sound Recorder,$tools/sound.sh [--input \"line in\" --rate 48000],1"

dt_start_tarvik find
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
# One column of three buttons beside its side caption, and the collapsed strip.
dt_expect_size "$window" 268 222 "before finding"

# A click on the column below its buttons gives the panel the keyboard and starts nothing.
dt_click_in_window "$window" $((DT_CONTENT_X + 22 + 90)) $((DT_CONTENT_Y + 40 * 3 + 20))
xdotool type --delay 60 reC
sleep 0.5
dt_shot typed
dt_expect_size "$window" 268 222 "while finding"
[ ! -e "$tools/player.sh.args" ] || dt_fail "typing started a program"
told='Find "reC": 2 buttons found'
dt_poll 20 /usr/bin/python3 "$DT_HERE/atspi_text.py" "$DT_PID" "$told" ||
  dt_fail "no accessible '$told': $(/usr/bin/python3 "$DT_HERE/atspi_text.py" "$DT_PID" "$told")"
echo "ok: assistive tools read '$told'"

# The first button found is Record player; Right goes to the one in the collapsed strip.
xdotool key --delay 60 Down Right
sleep 0.5
dt_shot in-strip
dt_expect_size "$window" 268 222 "with the strip's button current"
xdotool key Return

dt_poll 10 test -f "$tools/sound.sh.args" || dt_fail "Enter did not start the found program"
cmp -s "$tools/sound.sh.args" <(printf '%s\n' --input "line in" --rate 48000) ||
  dt_fail "the found program got: $(sed 's/.*/[&]/' "$tools/sound.sh.args" | tr '\n' ' ')"
echo "ok: Sound Recorder started with --input \"line in\" --rate 48000"
[ ! -e "$tools/player.sh.args" ] || dt_fail "a button that was not current was started"
dt_poll 10 dt_is_hidden "$window" ||
  dt_fail "the launcher stayed shown after the launch with Auto minimise on"
echo "ok: the launcher minimised after the launch"

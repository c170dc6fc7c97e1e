#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Outputs that come and go under the launcher docked natively on sway's layer shell, as a
# laptop with a second monitor has them. A second output is plugged in and the first one's
# mode changes: the launcher stays at the first one's bottom-right corner, one pixel from
# its right edge and one above its bar, the size of its content. The first one is then
# unplugged: the launcher keeps running and moves to the remaining output's corner, follows
# that output's mode and stays there when a third output comes; a category collapsed there
# narrows it, and tarvik --toggle hides it and shows it again on that output. The output it
# is on turned off sends it to the other one; with no output left it keeps running and
# comes back on the next one. Each output's picture is read on its own (grim -o), above the
# bar.
# Usage: test_wayland_outputs.sh TARVIK
# shellcheck source=tests/desktop/wayland_lib.sh
. "$(dirname "$0")/wayland_lib.sh"
compositor=sway
wl_need sway swaymsg grim convert wtype dbus-daemon python3
wl_need_layer_shell_build
wl_own_namespace "$@"
wl_begin nobody
wl_write_native_files
wl_hand_over

bar=30
background='#204060'
# Outputs sway makes later take their place and mode from here as they appear.
cat >"$DT_TMP/sway.conf" <<EOF
xwayland disable
output HEADLESS-1 mode 1920x1080 position 0 0 bg $background solid_color
output HEADLESS-2 mode 1280x720 position 1920 0 bg $background solid_color
output HEADLESS-3 mode 1024x768 position 3600 0 bg $background solid_color
bar {
  position bottom
  height $bar
}
EOF
wl_start_sway "$DT_TMP/sway.conf"

# "NAME WIDTHxHEIGHT" of each active output, one a line.
outputs() {
  swaymsg -r -t get_outputs | python3 -c '
import json, sys
for o in json.load(sys.stdin):
    if o.get("active"):
        print(o["name"], "%dx%d" % (o["rect"]["width"], o["rect"]["height"]))'
}
output_size() { outputs | awk -v name="$1" '$1 == name {print $2}'; }
output_is() { [ "$(output_size "$1")" = "$2" ]; }

# The launcher's place on one output, in that output's pixels: "width height left top",
# nothing when it is not there. What differs from the background above the bar.
box_on() { # box_on OUTPUT
  local size
  size=$(output_size "$1")
  [ -n "$size" ] || return 1
  "${WL_AS[@]}" grim -o "$1" "$DT_TMP/box.png" 2>/dev/null || return 1
  convert "$DT_TMP/box.png" -crop "${size%x*}x$((${size#*x} - bar))+0+0" +repage \
    -format '%@' info: 2>/dev/null | sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p' |
    awk '$1 > 1 && $2 > 1'
}
box_is() { [ "$(box_on "$1")" = "$2" ]; }
box_empty() { [ -z "$(box_on "$1")" ]; }

shot() { # shot OUTPUT NAME
  "${WL_AS[@]}" grim -o "$1" "$DT_TMP/shot.png" &&
    cp "$DT_TMP/shot.png" "$DT_ARTEFACTS/$DT_NAME-$2.png" || echo "no screenshot $2" >&2
}

still_running() {
  kill -0 "$DT_PID" 2>/dev/null || dt_fail "$1: the launcher ended"
}

# At OUTPUT's bottom-right corner, one pixel from the right edge and one above the bar, and
# on none of the OTHER outputs.
expect_docked_on() { # expect_docked_on OUTPUT WIDTH HEIGHT WHAT [OTHER...]
  local output=$1 w=$2 h=$3 what=$4 size want other
  shift 4
  still_running "$what"
  size=$(output_size "$output")
  want="$w $h $((${size%x*} - w - 1)) $((${size#*x} - bar - h - 1))"
  dt_poll 15 box_is "$output" "$want" || {
    shot "$output" failure
    dt_fail "$what: on $output ($size) the launcher is at '$(box_on "$output")', expected '$want' (width height left top)"
  }
  for other in "$@"; do
    box_empty "$other" || dt_fail "$what: the launcher is also on $other: $(box_on "$other")"
  done
  echo "ok: $what: docked on $output ($size) at $want"
}

plug_in() { # plug_in OUTPUT SIZE: a new output, with the mode the configuration gives it
  swaymsg -q create_output || dt_fail "sway made no output"
  dt_poll 10 output_is "$1" "$2" || dt_fail "no output $1 of $2: $(outputs | tr '\n' ' ')"
}

set_mode() { # set_mode OUTPUT SIZE
  swaymsg -q output "$1" mode "$2" || dt_fail "sway did not set $1 to $2"
  dt_poll 10 output_is "$1" "$2" || dt_fail "$1 is not $2: $(outputs | tr '\n' ' ')"
}

wl_hold_keyboard
wl_start_tarvik tarvik
# Two categories side by side, at most two buttons: 448 x 210 (see test_wayland_native.sh).
expect_docked_on HEADLESS-1 448 210 "at start"

plug_in HEADLESS-2 1280x720
expect_docked_on HEADLESS-1 448 210 "a second output plugged in" HEADLESS-2
shot HEADLESS-1 plugged

set_mode HEADLESS-1 1600x900
expect_docked_on HEADLESS-1 448 210 "the first output's mode changed" HEADLESS-2
shot HEADLESS-1 mode

swaymsg -q output HEADLESS-1 unplug || dt_fail "sway did not unplug HEADLESS-1"
dt_poll 10 output_is HEADLESS-1 "" || dt_fail "HEADLESS-1 is still there"
expect_docked_on HEADLESS-2 448 210 "the first output unplugged"
shot HEADLESS-2 unplugged

set_mode HEADLESS-2 1366x768
expect_docked_on HEADLESS-2 448 210 "the remaining output's mode changed"

plug_in HEADLESS-3 1024x768
expect_docked_on HEADLESS-2 448 210 "a third output plugged in" HEADLESS-3

# The keyboard comes with a toggle that shows the launcher; one that hides it first means
# it had the keyboard already.
wl_toggle
if dt_poll 3 box_empty HEADLESS-2; then wl_toggle; fi
expect_docked_on HEADLESS-2 448 210 "shown with the keyboard" HEADLESS-3
# Up goes from the first category's buttons to its caption; Enter there collapses it.
wl_keys -k Up -k Up -k Return
expect_docked_on HEADLESS-2 268 210 "a category collapsed on the remaining output" HEADLESS-3
shot HEADLESS-2 collapsed
wl_toggle
dt_poll 10 box_empty HEADLESS-2 || dt_fail "tarvik --toggle did not hide the launcher"
echo "ok: --toggle hides"
wl_toggle
expect_docked_on HEADLESS-2 268 210 "shown again by --toggle" HEADLESS-3

# An output turned off goes as an unplugged one does; turned on again it is a new one.
swaymsg -q output HEADLESS-2 disable || dt_fail "sway did not turn HEADLESS-2 off"
dt_poll 10 output_is HEADLESS-2 "" || dt_fail "HEADLESS-2 is still on"
expect_docked_on HEADLESS-3 268 210 "the output it was on turned off"
swaymsg -q output HEADLESS-2 enable || dt_fail "sway did not turn HEADLESS-2 on"
dt_poll 10 output_is HEADLESS-2 1366x768 || dt_fail "HEADLESS-2 is not on again: $(outputs | tr '\n' ' ')"
expect_docked_on HEADLESS-3 268 210 "that output turned on again" HEADLESS-2
shot HEADLESS-3 disabled

# No output at all for a while, then a new one.
for output in HEADLESS-2 HEADLESS-3; do
  swaymsg -q output "$output" unplug || dt_fail "sway did not unplug $output"
done
dt_poll 10 output_is HEADLESS-3 "" || dt_fail "HEADLESS-3 is still there"
sleep 1
still_running "every output unplugged"
swaymsg -q create_output || dt_fail "sway made no output"
dt_poll 10 output_is HEADLESS-4 1920x1080 || dt_fail "no output HEADLESS-4: $(outputs | tr '\n' ' ')"
expect_docked_on HEADLESS-4 268 210 "a new output after none"

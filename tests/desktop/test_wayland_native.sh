#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the compositor has a layer shell and the build has LayerShellQt, the launcher docks
# natively, with no X server at all: at the bottom-right corner one pixel from the right
# edge and one pixel above the panel (sway's bar; kwin runs none), with no taskbar entry.
# It follows its content when a category is collapsed, starts a program, and tarvik
# --toggle hides it and shows it again with the keyboard. sway runs as an unprivileged
# user (it refuses root) and reads the keys of wtype: the collapse and the start are typed
# (type to find and Enter), and the place is read from a screenshot (a layer surface is no
# node of its tree). kwin runs as root and gives no client but its input method a virtual
# keyboard: there the collapse and the start are an assistive tool's actions, whether the
# launcher has the keyboard is read through the accessibility bus, and the place through
# kwin's scripting interface.
# Usage: test_wayland_native.sh TARVIK sway|kwin
# shellcheck source=tests/desktop/wayland_lib.sh
. "$(dirname "$0")/wayland_lib.sh"
compositor=$2
DT_NAME=$DT_NAME-$compositor
case $compositor in
sway) wl_need sway swaymsg grim convert wtype ;;
kwin) wl_need kwin_wayland dbus-send /usr/libexec/at-spi-bus-launcher /usr/bin/python3 ;;
*) echo "unknown compositor $compositor" >&2; exit 2 ;;
esac
wl_need dbus-daemon
wl_need_layer_shell_build
wl_own_namespace "$@"
if [ "$compositor" = sway ]; then wl_begin nobody; else wl_begin; fi
wl_write_native_files
wl_hand_over

case $compositor in
sway)
  bar=30 # the bar's height, and so its exclusive zone
  cat >"$DT_TMP/sway.conf" <<EOF
xwayland disable
output HEADLESS-1 mode ${DT_SCREEN_W}x$DT_SCREEN_H position 0 0 bg #204060 solid_color
bar {
  position bottom
  height $bar
}
EOF
  wl_start_sway "$DT_TMP/sway.conf"
  ;;
kwin)
  bar=0
  wl_start_session_bus
  cp "$(command -v kwin_wayland)" "$DT_TMP/kwin_wayland" # see test_wayland_xwayland.sh
  QT_LOGGING_RULES="kwin_scripting=true" "$DT_TMP/kwin_wayland" --virtual \
    --width "$DT_SCREEN_W" --height "$DT_SCREEN_H" --socket wayland-tarvik \
    >"$DT_TMP/compositor.log" 2>&1 &
  WL_PIDS+=("$!")
  wl_wait_wayland wayland-tarvik
  dt_poll 30 wl_kwin_scripting || dt_fail "kwin's scripting interface did not come up"
  ;;
esac

if [ "$compositor" = sway ]; then
  wl_hold_keyboard
  wl_start_tarvik tarvik
else
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$DT_TMP/atspi.log" 2>&1 &
  WL_PIDS+=("$!")
  wl_start_tarvik tarvik QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
# Two categories side by side, at most two buttons: 2 x (180 + 22) + 44 wide, and
# (2 + 1) x 40 + 45 + 17 raised to 210 high.
wl_expect_native_box 448 210 $bar "at start"
[ -z "${DISPLAY:-}" ] || dt_fail "an X display was named"
grep -q 'xcb' "$DT_TMP/tarvik.log" && dt_fail "the launcher asked for an X display"
wl_native_shot started
wl_expect_not_listed

if [ "$compositor" = sway ]; then
  # Up goes from the first category's buttons to its caption; Enter there collapses it.
  wl_keys -k Up -k Up -k Return
else
  wl_atspi Tools Toggle
fi
wl_expect_native_box 268 210 $bar "after the first category collapsed"
wl_native_shot collapsed

if [ "$compositor" = sway ]; then
  # Type to find reaches the collapsed category's button.
  wl_keys Not
  wl_native_shot typed
  wl_keys -k Return
else
  wl_atspi Tools Toggle
  wl_expect_native_box 448 210 $bar "after it was expanded again"
  wl_atspi Notes Press
fi
dt_poll 10 test -f "$DT_TMP/tools/notes.sh.args" || dt_fail "Notes was not started"
[ "$(cat "$DT_TMP/tools/notes.sh.args")" = "--notes" ] ||
  dt_fail "Notes got: $(tr '\n' ' ' <"$DT_TMP/tools/notes.sh.args")"
echo "ok: Notes started with --notes"

# With the keyboard the toggle hides the launcher; the next shows it with the keyboard.
if [ "$compositor" = kwin ] && ! wl_atspi_active; then
  wl_toggle
  dt_poll 10 wl_atspi_active || dt_fail "tarvik --toggle did not give the launcher the keyboard"
  echo "ok: --toggle gives the launcher the keyboard"
fi
wl_toggle
dt_poll 10 wl_native_hidden || dt_fail "tarvik --toggle did not hide the launcher"
wl_native_shot hidden
echo "ok: --toggle hides"
wl_toggle
shown=$([ "$compositor" = sway ] && echo 268 || echo 448)
wl_expect_native_box "$shown" 210 $bar "shown again by --toggle"
if [ "$compositor" = sway ]; then
  wl_keys Plan
  wl_keys -k Return
  dt_poll 10 test -f "$DT_TMP/tools/plan.sh.args" ||
    dt_fail "the launcher came back without the keyboard: typing found nothing"
else
  dt_poll 10 wl_atspi_active || dt_fail "the launcher came back without the keyboard"
fi
echo "ok: --toggle shows it with the keyboard"
wl_expect_not_listed

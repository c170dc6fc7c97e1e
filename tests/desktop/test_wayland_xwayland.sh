#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the compositor offers no layer-shell, or the build has none, the launcher runs
# through XWayland without the user naming a platform; on kwin, which has a layer shell,
# a build with LayerShellQt runs there when the user names xcb. On mutter and kwin it
# docks in the bottom-right corner and is kept off the taskbar and the pager, and tarvik
# --toggle gives it the keyboard, hides it and shows it again; on weston it comes up
# through XWayland. sway (as an unprivileged user: it refuses root) lets no X11 window set
# its place: there the launcher must never be tiled, but float at its content's size with
# no title bar, after the start, once it has given up waiting for a tray, after it narrowed
# and widened as its category collapsed and expanded, and while outputs come, change their
# mode and go.
# Usage: test_wayland_xwayland.sh TARVIK mutter|kwin|weston|sway
# shellcheck source=tests/desktop/wayland_lib.sh
. "$(dirname "$0")/wayland_lib.sh"
compositor=$2
DT_NAME=$DT_NAME-$compositor
case $compositor in
mutter) wl_need mutter Xwayland dbus-run-session ;;
kwin) wl_need kwin_wayland Xwayland dbus-run-session ;;
weston) wl_need weston Xwayland ;;
sway) wl_need sway swaymsg Xwayland python3 ;;
*) echo "unknown compositor $compositor" >&2; exit 2 ;;
esac
wl_need xdotool xwininfo xprop
wl_own_namespace "$@"
if [ "$compositor" = sway ]; then wl_begin nobody; else wl_begin; fi
dt_write_ini
dt_write_settings 40 180 YES
dt_write_lines "$DT_USER_DIR/UserCategories.txt" Tools
dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Tools]" "Default Expanded=YES"
dt_write_lines "$DT_USER_DIR/UserData.txt" "Tools,Notes,/bin/true,1" "Tools,Plan,/bin/true,1"
wl_hand_over

socket=wayland-tarvik
case $compositor in
mutter)
  dbus-run-session -- mutter --headless --wayland --virtual-monitor "${DT_SCREEN_W}x$DT_SCREEN_H" \
    --wayland-display="$socket" >"$DT_TMP/compositor.log" 2>&1 &
  ;;
kwin)
  # The installed kwin_wayland carries file capabilities, which a root without them may
  # not run; a copy has none.
  cp "$(command -v kwin_wayland)" "$DT_TMP/kwin_wayland"
  dbus-run-session -- "$DT_TMP/kwin_wayland" --virtual --xwayland --width "$DT_SCREEN_W" \
    --height "$DT_SCREEN_H" --socket "$socket" >"$DT_TMP/compositor.log" 2>&1 &
  ;;
weston)
  weston --backend=headless-backend.so --xwayland --width="$DT_SCREEN_W" \
    --height="$DT_SCREEN_H" --socket="$socket" >"$DT_TMP/compositor.log" 2>&1 &
  ;;
sway)
  # Outputs plugged in later take their mode and place from here.
  cat >"$DT_TMP/sway.conf" <<EOF
output HEADLESS-1 mode ${DT_SCREEN_W}x$DT_SCREEN_H position 0 0 bg #204060 solid_color
output HEADLESS-2 mode 1280x720 position $DT_SCREEN_W 0 bg #204060 solid_color
bar {
  position bottom
  height 30
}
EOF
  # The test's X tools run as root, whom XWayland would refuse: it lets every client in
  # here, where no other user reaches its socket.
  printf '#!/bin/sh\nexec Xwayland "$@" -ac\n' >"$DT_TMP/Xwayland"
  chmod 755 "$DT_TMP/Xwayland"
  # No session bus, so no tray: the launcher then asks for a taskbar entry a few seconds
  # after the start, the moment sway used to tile it.
  unset DBUS_SESSION_BUS_ADDRESS
  "${WL_AS[@]}" env WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman WLR_XWAYLAND="$DT_TMP/Xwayland" sway -c "$DT_TMP/sway.conf" \
    >"$DT_TMP/compositor.log" 2>&1 &
  ;;
esac
WL_PIDS+=("$!")
if [ "$compositor" = sway ]; then
  dt_poll 30 wl_sway_socket || dt_fail "sway did not start"
  socket=$(basename "$(wl_sway_socket)")
  SWAYSOCK=$(wl_sway_socket_ipc)
  export SWAYSOCK
fi
wl_wait_wayland "$socket"
wl_wait_x
# ---- sway ----

# The launcher's node in sway's tree: "type border width height title-bar-height visible".
sway_node() {
  swaymsg -r -t get_tree | python3 -c '
import json, sys
pid = int(sys.argv[1])
def walk(node):
    if node.get("pid") == pid:
        print(node["type"], node.get("border"), node["rect"]["width"], node["rect"]["height"],
              node["deco_rect"]["height"], str(node.get("visible")).lower())
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$DT_PID"
}

# Floating, WIDTH x HEIGHT (sway's node and the X window alike), no title bar, shown.
sway_is_floating() { # sway_is_floating WINDOW WIDTH HEIGHT
  local node x y w h
  node=$(sway_node)
  [[ $node == "floating_con "@(none|csd)" $2 $3 0 true" ]] || return 1
  read -r x y w h < <(dt_geometry "$1")
  [ "$w $h" = "$2 $3" ]
}

# As it reaches that state and for three seconds after: sway tiled it seconds after the map.
sway_expect_floating() { # sway_expect_floating WINDOW WIDTH HEIGHT WHAT
  dt_poll 10 sway_is_floating "$1" "$2" "$3" ||
    dt_fail "$4: sway's node is '$(sway_node)', the window '$(dt_geometry "$1")'; expected a floating $2 x $3 without a title bar"
  for _ in $(seq 6); do
    sleep 0.5
    sway_is_floating "$1" "$2" "$3" ||
      dt_fail "$4: no longer floating at its size: sway's node is '$(sway_node)', the window '$(dt_geometry "$1")'"
  done
  echo "ok: $4: floating, $2 x $3, no title bar"
}

sway_outputs() { swaymsg -r -t get_outputs | python3 -c '
import json, sys
print(" ".join(o["name"] + "=" + "%dx%d" % (o["rect"]["width"], o["rect"]["height"])
               for o in json.load(sys.stdin) if o.get("active")))'; }
sway_outputs_are() { [ "$(sway_outputs)" = "$1" ]; }
sway_change() { # sway_change OUTPUTS-AFTER SWAYMSG-ARGUMENT...
  local want=$1
  shift
  swaymsg -q "$@" || dt_fail "swaymsg $* failed"
  dt_poll 10 sway_outputs_are "$want" || dt_fail "after swaymsg $*: outputs $(sway_outputs)"
}

# One category, Tools, with two buttons: 180 + 22 + 44 wide, 210 high; collapsed, the
# launcher is as narrow as it gets, 215.
sway_expectations() {
  sway_expect_floating "$window" 246 210 "after the start"
  # The launcher gives the tray 5 s.
  while [ $((SECONDS - started)) -lt 7 ]; do sleep 0.5; done
  sway_expect_floating "$window" 246 210 "after it found no tray"
  # Up goes from the first button to the category's caption; Enter there collapses it.
  xdotool key Up Up Return
  sway_expect_floating "$window" 215 210 "narrowed when its category collapsed"
  wl_window_shot "$window" collapsed
  sway_change "HEADLESS-1=${DT_SCREEN_W}x$DT_SCREEN_H HEADLESS-2=1280x720" create_output
  sway_expect_floating "$window" 215 210 "a second output plugged in"
  sway_change "HEADLESS-1=1600x900 HEADLESS-2=1280x720" output HEADLESS-1 mode 1600x900
  sway_expect_floating "$window" 215 210 "the first output's mode changed"
  # sway before 1.8 can neither unplug a headless output nor turn one off.
  if [ "$(swaymsg -r -t get_version |
    python3 -c 'import json, sys; v = json.load(sys.stdin); print(v["major"] * 100 + v["minor"])')" -ge 108 ]; then
    sway_change "HEADLESS-2=1280x720" output HEADLESS-1 unplug
    sway_expect_floating "$window" 215 210 "the first output unplugged"
  else
    echo "sway $(swaymsg -r -t get_version | sed -n 's/.*"human_readable": "\(.*\)".*/\1/p') cannot unplug an output: that part is left out"
  fi
  xdotool key Return
  sway_expect_floating "$window" 246 210 "widened when its category expanded"
}

# kwin and sway have a layer shell, where a build with LayerShellQt docks natively: the
# user asks for XWayland there.
chosen=()
if [ "$compositor" = kwin ] || [ "$compositor" = sway ]; then
  wl_build_has_layer_shell && chosen=(QT_QPA_PLATFORM=xcb)
fi
wl_start_tarvik tarvik "${chosen[@]}"
started=$SECONDS
dt_poll 30 bash -c "[ -n \"\$(xdotool search --all --onlyvisible --pid $DT_PID --name '^Tarvik\$' 2>/dev/null)\" ]" ||
  dt_fail "the launcher did not come up through XWayland"
window=$(xdotool search --all --onlyvisible --pid "$DT_PID" --name '^Tarvik$' | head -n1)
echo "ok: the launcher came up through XWayland"
sleep 1
wl_window_shot "$window" started
if [ "$compositor" = sway ]; then
  sway_expectations
  exit 0
fi
if [ "$compositor" != weston ]; then
  wl_expect_docked "$window" "$compositor"
  wl_expect_skip_states "$window"
fi
# weston's X window manager gives X11 windows no keyboard that the program can see, so
# there the combination's rule (hide only with the keyboard) never hides.
[ "$compositor" = weston ] && exit 0
wl_expect_toggle_hides_and_shows "$window"
wl_expect_skip_states "$window"

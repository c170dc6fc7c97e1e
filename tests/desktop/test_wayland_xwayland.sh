#!/usr/bin/env bash
# Where the compositor offers no layer-shell, or the build has none, the launcher runs
# through XWayland without the user naming a platform; on kwin, which has a layer shell,
# a build with LayerShellQt runs there when the user names xcb. On mutter and kwin it
# docks in the bottom-right corner and is kept off the taskbar and the pager, and tarvik
# --toggle gives it the keyboard, hides it and shows it again; on weston it comes up
# through XWayland.
# Usage: test_wayland_xwayland.sh TARVIK mutter|kwin|weston
# shellcheck source=tests/desktop/wayland_lib.sh
. "$(dirname "$0")/wayland_lib.sh"
compositor=$2
DT_NAME=$DT_NAME-$compositor
case $compositor in
mutter) wl_need mutter Xwayland dbus-run-session ;;
kwin) wl_need kwin_wayland Xwayland dbus-run-session ;;
weston) wl_need weston Xwayland ;;
*) echo "unknown compositor $compositor" >&2; exit 2 ;;
esac
wl_need xdotool xwininfo xprop
wl_own_namespace "$@"
wl_begin
dt_write_ini
dt_write_settings 40 180 YES
dt_write_lines "$DT_USER_DIR/UserCategories.txt" Tools
dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Tools]" "Default Expanded=YES"
dt_write_lines "$DT_USER_DIR/UserData.txt" "Tools,Notes,/bin/true,1" "Tools,Plan,/bin/true,1"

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
esac
WL_PIDS+=("$!")
wl_wait_wayland "$socket"
wl_wait_x
# kwin has a layer shell, where a build with LayerShellQt docks natively: the user asks for
# XWayland there.
chosen=()
[ "$compositor" = kwin ] && wl_build_has_layer_shell && chosen=(QT_QPA_PLATFORM=xcb)
wl_start_tarvik tarvik "${chosen[@]}"
dt_poll 30 bash -c "[ -n \"\$(xdotool search --all --onlyvisible --pid $DT_PID --name '^Tarvik\$' 2>/dev/null)\" ]" ||
  dt_fail "the launcher did not come up through XWayland"
window=$(xdotool search --all --onlyvisible --pid "$DT_PID" --name '^Tarvik$' | head -n1)
echo "ok: the launcher came up through XWayland"
sleep 1
wl_window_shot "$window" started
if [ "$compositor" != weston ]; then
  wl_expect_docked "$window" "$compositor"
  wl_expect_skip_states "$window"
fi
# weston's X window manager gives X11 windows no keyboard that the program can see, so
# there the combination's rule (hide only with the keyboard) never hides.
[ "$compositor" = weston ] && exit 0
wl_expect_toggle_hides_and_shows "$window"
wl_expect_skip_states "$window"

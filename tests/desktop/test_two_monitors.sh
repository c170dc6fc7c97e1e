#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two monitors side by side on one X screen: Left 1920 x 1080 and, to its right, the
# shorter Right 1280 x 720, each with its own tint2 panel at the bottom. The launcher docks
# one pixel in from the right edge and one pixel above the panel of the primary monitor,
# with 30- and 60-pixel panels: started before its panel (the default 40 pixels until the
# panel comes) and after it, when the primary monitor changes, and when Right is unplugged
# and plugged in again. Where the window manager publishes a work area for each monitor,
# that one counts.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"

MONITORS_TOOL=${TARVIK_MONITORS:-}
[ -x "$MONITORS_TOOL" ] || {
  echo "TARVIK_MONITORS must name the monitor program" >&2
  exit 1
}
LEFT="0 0 1920 1080"
RIGHT="1920 0 1280 720"
DESKTOP_W=3200
DESKTOP_H=1080
PANEL_PID=""

# As dt_begin, on a screen wide enough for both monitors. Xvfb forgets the monitors
# when its last client leaves unless it never starts over.
begin() {
  DT_TMP=$(mktemp -d /tmp/tarvik-dt.XXXXXX)
  mkdir -p "$DT_TMP/home" "$DT_TMP/config" "$DT_TMP/data" "$DT_TMP/runtime" "$DT_TMP/root"
  chmod 700 "$DT_TMP/runtime"
  DT_ROOT=$DT_TMP/root
  rm -f "$DT_ARTEFACTS/$DT_NAME-"*.png
  trap dt_end EXIT
  VD_HOME=$(mktemp -d /tmp/tarvik-vd.XXXXXX)
  mkdir -p "$VD_HOME/config/tint2" "$VD_HOME/data" "$VD_HOME/runtime" "$VD_HOME/cache"
  chmod 700 "$VD_HOME/runtime"
  Xvfb -displayfd 3 -noreset -screen 0 "${DESKTOP_W}x${DESKTOP_H}x24" -nolisten tcp \
    3>"$VD_HOME/display" >"$VD_HOME/xvfb.log" 2>&1 &
  VD_PIDS=$!
  vd_wait 20 test -s "$VD_HOME/display" || dt_fail "Xvfb did not start"
  DISPLAY=:$(head -n1 "$VD_HOME/display")
  export DISPLAY
  vd_wait 20 xdpyinfo || dt_fail "Xvfb did not start"
  monitors set Left 1920x1080+0+0 primary || dt_fail "no monitor Left"
  monitors set Right 1280x720+1920+0 || dt_fail "no monitor Right"
  in_desktop_home openbox >>"$DT_TMP/openbox.log" 2>&1 &
  VD_PIDS="$VD_PIDS $!"
  vd_wait 20 vd_wm_ready || dt_fail "openbox did not start"
}

in_desktop_home() {
  env HOME="$VD_HOME" XDG_CONFIG_HOME="$VD_HOME/config" XDG_DATA_HOME="$VD_HOME/data" \
    XDG_CACHE_HOME="$VD_HOME/cache" XDG_RUNTIME_DIR="$VD_HOME/runtime" "$@"
}

# The panels' struts as the window manager lists them, one line each.
struts() {
  local window
  for window in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
    xprop -id "$window" _NET_WM_STRUT_PARTIAL 2>/dev/null | sed -n 's/.*= //p'
  done
}
struts_are() { [ "$(struts | sort)" = "$(printf '%s\n' "$@" | sort)" ]; }

# The panel's struts on both monitors, or on Left alone.
struts_of_both() {
  struts_are "0, 0, 0, $PANEL_H, 0, 0, 0, 0, 0, 0, 0, 1919" \
    "0, 0, 0, $((DESKTOP_H - 720 + PANEL_H)), 0, 0, 0, 0, 0, 0, 1920, 3199"
}
strut_of_left() { struts_are "0, 0, 0, $PANEL_H, 0, 0, 0, 0, 0, 0, 0, $((DESKTOP_W - 1))"; }

# The monitor tool, bounded: a request the server leaves unanswered fails the test with what
# the server says of its monitors, rather than holding it until ctest gives up.
monitors() {
  local try
  for try in 1 2; do
    timeout 15 "$MONITORS_TOOL" "$@" && return 0
    echo "tarvik_monitors $* did not end (try $try); monitors now:" >&2
    timeout 5 xrandr --listmonitors >&2 || true
  done
  return 1
}

start_panel() { # tint2 on every monitor, PANEL_H high, its struts waited for
  sed -e "s/^panel_size = .*/panel_size = 100% $PANEL_H/" -e 's/^panel_monitor = .*/panel_monitor = all/' \
    /etc/xdg/tint2/tint2rc >"$VD_HOME/config/tint2/tint2rc"
  in_desktop_home tint2 >"$DT_TMP/tint2.log" 2>&1 &
  PANEL_PID=$!
  DT_PIDS+=("$PANEL_PID")
  dt_poll 45 struts_of_both || dt_fail "the panels did not come: struts '$(struts | tr '\n' ';')'"
}

# tint2 starts itself anew when the monitors change, in a new process: the panels' own
# windows tell which.
panel_pids() {
  local window
  for window in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
    xprop -id "$window" _NET_WM_STRUT_PARTIAL 2>/dev/null | grep -q = &&
      xprop -id "$window" _NET_WM_PID 2>/dev/null | sed -n 's/.*= //p'
  done | sort -u
}

stop_panel() {
  local pid
  for pid in $(panel_pids) "$PANEL_PID"; do kill "$pid" 2>/dev/null || true; done
  wait "$PANEL_PID" 2>/dev/null || true
  dt_poll 10 struts_are || dt_fail "the panels' struts stayed: '$(struts | tr '\n' ';')'"
}

start_launcher() {
  dt_start_tarvik "launcher-$PANEL_H"
  dt_poll 20 launcher_shown || dt_fail "no launcher window"
}
stop_launcher() {
  kill "$DT_PID"
  wait "$DT_PID" 2>/dev/null || true
}

# The launcher's own window; the small one in the panel is its tray icon.
launcher_window() {
  local window width
  for window in $(dt_visible_window_ids); do
    read -r _ _ width _ < <(dt_geometry "$window")
    if [ "$width" -gt 100 ]; then
      echo "$window"
      return 0
    fi
  done
  return 1
}
dt_visible_window_ids() { xdotool search --all --onlyvisible --pid "$DT_PID" --name '^Tarvik$' 2>/dev/null || true; }
launcher_shown() { launcher_window >/dev/null; }

# The docked place on a monitor ("left top width height") above a bottom gap of that many
# pixels, for the window's present size.
docked_place() { # docked_place MONITOR GAP
  local mx my mw mh width height
  read -r mx my mw mh <<<"$1"
  read -r _ _ width height < <(dt_geometry "$(launcher_window)")
  echo "$((mx + mw - width - 1)) $((my + mh - $2 - height - 1)) $width $height"
}
at_place() { [ "$(dt_geometry "$(launcher_window)")" = "$(docked_place "$1" "$2")" ]; }

expect_docked() { # expect_docked MONITOR GAP WHAT
  dt_poll 10 at_place "$1" "$2" ||
    dt_fail "$3: launcher at '$(dt_geometry "$(launcher_window)")', expected" \
      "'$(docked_place "$1" "$2")' (left top width height)"
  echo "ok: $3: $(dt_geometry "$(launcher_window)")"
}

begin
dt_write_ini

for PANEL_H in 30 60; do
  # A log-in: the launcher before its panel. Without a panel the default height holds.
  start_launcher
  expect_docked "$LEFT" 40 "$PANEL_H: launcher started without a panel"
  start_panel
  expect_docked "$LEFT" "$PANEL_H" "$PANEL_H: panel started after the launcher"
  dt_shot "panel-$PANEL_H-after"
  stop_launcher

  start_launcher
  expect_docked "$LEFT" "$PANEL_H" "$PANEL_H: launcher started after the panel"

  monitors primary Right || dt_fail "the monitors could not be changed (primary Right)"
  expect_docked "$RIGHT" "$PANEL_H" "$PANEL_H: Right made primary"
  dt_shot "panel-$PANEL_H-right-primary"
  monitors primary Left || dt_fail "the monitors could not be changed (primary Left)"
  expect_docked "$LEFT" "$PANEL_H" "$PANEL_H: Left primary again"

  monitors delete Right || dt_fail "the monitors could not be changed (delete Right)"
  dt_poll 20 strut_of_left || dt_fail "the panel did not leave Right: '$(struts | tr '\n' ';')'"
  expect_docked "$LEFT" "$PANEL_H" "$PANEL_H: Right unplugged"
  monitors set Right 1280x720+1920+0 || dt_fail "the monitors could not be changed (set Right)"
  dt_poll 20 struts_of_both || dt_fail "no panel on Right again: '$(struts | tr '\n' ';')'"
  expect_docked "$LEFT" "$PANEL_H" "$PANEL_H: Right plugged in again"
  dt_shot "panel-$PANEL_H-replugged"

  # The last height found stays while the panel is gone.
  stop_panel
  expect_docked "$LEFT" "$PANEL_H" "$PANEL_H: panel ended, its height kept"
  stop_launcher
done

# A window manager's own work area for each monitor goes before the struts.
start_panel
start_launcher
expect_docked "$LEFT" "$PANEL_H" "launcher started after the panel"
xprop -root -f _GTK_WORKAREAS_D0 32c -set _GTK_WORKAREAS_D0 "0, 0, 1920, 1000, 1920, 0, 1280, 690"
expect_docked "$LEFT" 80 "per-monitor work area published"
xprop -root -remove _GTK_WORKAREAS_D0
expect_docked "$LEFT" "$PANEL_H" "per-monitor work area withdrawn"
stop_launcher

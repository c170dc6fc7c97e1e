# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the Wayland tests; source it with the tarvik executable as the first argument
# and the compositor's name as the second. Each test runs a headless compositor with
# XWayland in a mount namespace of its own (a private /tmp/.X11-unix, so its X display
# never meets another test's) and with its own HOME and XDG folders. A test whose
# compositor is not installed, or that cannot make the namespace, ends with 77 (skipped).
set -euo pipefail

WL_SKIP=77
wl_skip() {
  echo "SKIP ($(basename "$0" .sh)): $*"
  exit "$WL_SKIP"
}

wl_need() { # wl_need PROGRAM...: skipped without them
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null || wl_skip "$program is not installed"
  done
}

# Into the private namespace, once: the script runs again there.
wl_own_namespace() { # wl_own_namespace "$@"
  [ -n "${TARVIK_WL_NAMESPACE:-}" ] && return 0
  [ "$(id -u)" -eq 0 ] || wl_skip "making a mount namespace needs root"
  unshare -m --propagation unchanged true 2>/dev/null || wl_skip "no mount namespaces here"
  # The mount must not reach the namespace we came from. In a chroot (the Debian 13 stage)
  # the root is no mount point and cannot be made private, but its /tmp is one.
  TARVIK_WL_NAMESPACE=1 exec unshare -m --propagation unchanged bash -c \
    '{ mount --make-rprivate / 2>/dev/null || mount --make-rprivate /tmp 2>/dev/null; } ||
       { echo "SKIP: no private mounts here"; exit 77; }
     mkdir -p -m 1777 /tmp/.X11-unix &&
       mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec "$@"' wl bash "$0" "$@"
}

# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

WL_AS=() # the command prefix that runs a program as the compositor's user
WL_PIDS=()

wl_end() {
  local pid
  for pid in "${WL_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$DT_TMP"
}

# The test's folders, as dt_begin makes them, owned by USER when one is named.
wl_begin() { # wl_begin [USER]
  DT_TMP=$(mktemp -d /tmp/tarvik-wl.XXXXXX)
  mkdir -p "$DT_TMP/home" "$DT_TMP/config" "$DT_TMP/data" "$DT_TMP/runtime" "$DT_TMP/root"
  chmod 700 "$DT_TMP/runtime"
  DT_ROOT=$DT_TMP/root
  local user=${1:-$(id -un)}
  # shellcheck disable=SC2018,SC2019 # the program turns only a-z into capitals
  DT_USER_DIR=$DT_ROOT/$(echo "$user" | tr a-z A-Z)
  rm -f "$DT_ARTEFACTS/$DT_NAME-"*.png
  trap wl_end EXIT
  export HOME=$DT_TMP/home XDG_CONFIG_HOME=$DT_TMP/config XDG_DATA_HOME=$DT_TMP/data
  export XDG_RUNTIME_DIR=$DT_TMP/runtime
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
  # As a Wayland session has it: Qt itself would then take its wayland platform.
  export XDG_SESSION_TYPE=wayland
  if [ "$user" != "$(id -un)" ]; then
    chmod 755 "$DT_TMP"
    WL_AS=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --)
    # A build in root's home (a clone in /root) is out of that user's reach: a copy of the
    # program is not.
    if ! "${WL_AS[@]}" test -x "$DT_TARVIK"; then
      mkdir -p "$DT_TMP/bin"
      cp "$DT_TARVIK" "$DT_TMP/bin/tarvik"
      DT_TARVIK=$DT_TMP/bin/tarvik
    fi
  fi
}

# Once the test's files are written: hands them to the compositor's user.
wl_hand_over() {
  [ ${#WL_AS[@]} -eq 0 ] || chown -R "${WL_AS[1]#--reuid=}" "$DT_TMP"
}

# The X display the compositor's XWayland serves, into DISPLAY: in this namespace the
# only sockets are the compositor's, and the first that answers is the public one.
wl_x_answers() {
  local socket auth
  # mutter and kwin let in only the holders of the cookie they leave in the runtime folder.
  for auth in "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* "$XDG_RUNTIME_DIR"/xauth_*; do
    [ -f "$auth" ] && export XAUTHORITY=$auth
  done
  for socket in $(ls /tmp/.X11-unix | sed -n 's/^X\([0-9]*\)$/\1/p' | sort -n); do
    DISPLAY=:$socket xdpyinfo >/dev/null 2>&1 && { echo ":$socket"; return 0; }
  done
  return 1
}
wl_wait_x() {
  dt_poll 40 wl_x_answers >/dev/null || dt_fail "no XWayland answers"
  DISPLAY=$(wl_x_answers)
  wl_x_answers >/dev/null # XAUTHORITY, outside the command substitution
  export DISPLAY
}

wl_wait_wayland() { # wl_wait_wayland SOCKET-NAME
  dt_poll 30 test -S "$XDG_RUNTIME_DIR/$1" || dt_fail "the compositor did not start"
  export WAYLAND_DISPLAY=$1
}

# Starts tarvik as a user's session starts it: no platform named.
wl_start_tarvik() { # wl_start_tarvik LOGNAME [VAR=VALUE...]
  local log=$DT_TMP/$1.log
  shift
  "${WL_AS[@]}" env "$@" "$DT_TARVIK" >"$log" 2>&1 &
  DT_PID=$!
  WL_PIDS+=("$DT_PID")
}

wl_toggle() { # tarvik --toggle, as a key binding of the desktop runs it
  "${WL_AS[@]}" timeout 20 "$DT_TARVIK" --toggle >>"$DT_TMP/toggle.log" 2>&1 ||
    dt_fail "tarvik --toggle failed"
}

# An X window of the program's, shown or not: found only when it runs through XWayland.
wl_x_window() { # wl_x_window PID TITLE-REGEX
  { xdotool search --all --pid "$1" --name "$2" 2>/dev/null || true; } | head -n1
}

wl_window_shot() { # wl_window_shot WINDOW NAME: the window's pixels into the artefacts
  import -window "$1" "$DT_ARTEFACTS/$DT_NAME-$2.png" 2>/dev/null ||
    echo "no screenshot of $1" >&2
}

# The docked place on a desktop without a panel: one pixel from the right edge, and above
# the bottom edge by the panel height last known (none known: the program's default 40)
# and one pixel.
wl_expect_docked() { # wl_expect_docked WINDOW WHAT
  local x y w h
  read -r x y w h < <(dt_geometry "$1")
  [ $((x + w)) -eq $((DT_SCREEN_W - 1)) ] && [ $((y + h)) -eq $((DT_SCREEN_H - 40 - 1)) ] ||
    dt_fail "$2: window at '$x $y $w $h', its bottom-right corner is not at $((DT_SCREEN_W - 1)),$((DT_SCREEN_H - 41))"
  echo "ok: $2: docked at $x $y $w $h"
}

wl_expect_skip_states() { # wl_expect_skip_states WINDOW
  local states
  states=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null || true)
  [[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]] ||
    dt_fail "the window is not kept off the taskbar: $states"
  echo "ok: skip-taskbar and skip-pager set"
}

wl_has_keyboard() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(($1))" ]; }

# As the key combination: a launcher without the keyboard gets it, one with it hides, a
# hidden one comes back with it.
wl_expect_toggle_hides_and_shows() { # wl_expect_toggle_hides_and_shows WINDOW
  if ! wl_has_keyboard "$1"; then
    wl_toggle
    dt_poll 10 wl_has_keyboard "$1" || dt_fail "tarvik --toggle did not give the launcher the keyboard"
    echo "ok: --toggle gives the launcher the keyboard"
  fi
  wl_toggle
  dt_poll 10 dt_is_hidden "$1" || dt_fail "tarvik --toggle did not hide the launcher"
  echo "ok: --toggle hides"
  wl_toggle
  dt_poll 10 dt_is_viewable "$1" || dt_fail "tarvik --toggle did not show the launcher again"
  dt_poll 10 wl_has_keyboard "$1" || dt_fail "the launcher came back without the keyboard"
  echo "ok: --toggle shows it with the keyboard"
}

# ---- the launcher as a layer surface (test_wayland_native.sh) ----

# Read whole: grep -q leaving early would end ldd by a broken pipe, a failure to pipefail.
wl_build_has_layer_shell() { [[ $(ldd "$DT_TARVIK" 2>/dev/null) == *libLayerShellQtInterface* ]]; }
wl_need_layer_shell_build() {
  wl_build_has_layer_shell || wl_skip "this build has no layer shell (LayerShellQt was not found)"
}

# Tarvik.ini and two categories side by side: Tools with two buttons, Media with one, each
# a recorder of its own in DT_TMP/tools.
wl_write_native_files() {
  local tool
  mkdir -p "$DT_TMP/tools"
  for tool in notes plan media; do cp "$DT_HERE/recorder.sh" "$DT_TMP/tools/$tool.sh"; done
  dt_write_ini
  dt_write_settings 40 180 YES
  dt_write_lines "$DT_USER_DIR/UserCategories.txt" Tools Media
  dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Tools]" "Default Expanded=YES" \
    "[Media]" "Default Expanded=YES"
  dt_write_lines "$DT_USER_DIR/UserData.txt" "Tools,Notes,$DT_TMP/tools/notes.sh [--notes],1" \
    "Tools,Plan,$DT_TMP/tools/plan.sh [--plan],1" "Media,Player,$DT_TMP/tools/media.sh,1"
}

# A session bus for the compositor, its bar's tray and the launcher.
wl_start_session_bus() {
  local bus=$XDG_RUNTIME_DIR/bus
  "${WL_AS[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus" \
    >"$DT_TMP/bus.log" 2>&1 &
  WL_PIDS+=("$!")
  dt_poll 10 test -S "$bus" || dt_fail "the session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$bus
}

wl_sway_socket() { # the Wayland socket sway made in the runtime folder
  local socket
  for socket in "$XDG_RUNTIME_DIR"/wayland-*; do
    [ -S "$socket" ] && { echo "$socket"; return 0; }
  done
  return 1
}
wl_sway_socket_ipc() {
  local socket
  for socket in "$XDG_RUNTIME_DIR"/sway-ipc.*.sock; do
    [ -S "$socket" ] && { echo "$socket"; return 0; }
  done
  return 1
}

# wl_start_sway CONFIG: headless sway with one output, as the unprivileged user, on a
# session bus of its own; exports SWAYSOCK once it answers.
wl_start_sway() {
  wl_start_session_bus
  "${WL_AS[@]}" env WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$1" >"$DT_TMP/compositor.log" 2>&1 &
  WL_PIDS+=("$!")
  dt_poll 30 wl_sway_socket || dt_fail "sway did not start"
  wl_wait_wayland "$(basename "$(wl_sway_socket)")"
  SWAYSOCK=$(wl_sway_socket_ipc)
  export SWAYSOCK
}

wl_kwin_scripting() {
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.freedesktop.DBus.Peer.Ping
}

# A keyboard on the seat for the whole test, as a desktop has. A headless seat has none;
# one that came and went with each wtype would take the focus along, and the first key
# pressed before the focus was there.
wl_hold_keyboard() {
  "${WL_AS[@]}" wtype -s 3600000 >"$DT_TMP/keyboard.log" 2>&1 &
  WL_PIDS+=("$!")
  sleep 0.5
}

wl_keys() { # wl_keys WTYPE-ARGUMENT...: typed into the surface with the keyboard
  "${WL_AS[@]}" wtype "$@" || dt_fail "wtype $* failed"
  sleep 0.5
}

wl_atspi() { # wl_atspi NAME ACTION: an assistive tool's action on the launcher's item
  local said
  said=$(/usr/bin/python3 "$DT_HERE/atspi_act.py" "$DT_PID" "$1" "$2") ||
    dt_fail "no action $2 on $1: $said"
}
wl_atspi_active() { /usr/bin/python3 "$DT_HERE/atspi_act.py" "$DT_PID" --active; }

# Every window kwin has, one line each: pid left top width height skipTaskbar normalWindow.
# A script loaded through kwin's scripting interface prints them into its log.
wl_kwin_windows() {
  local name script id
  name=tarvik-scan-$(date +%s%N)
  script=$DT_TMP/$name.js
  printf '%s\n' 'let lines = "";' 'for (const w of workspace.windowList()) {' \
    '  const g = w.frameGeometry;' \
    '  lines += "|" + [w.pid, g.x, g.y, g.width, g.height, w.skipTaskbar, w.normalWindow].join(" ");' \
    '}' "print(\"$name\" + lines + \"|$name-end\");" >"$script"
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript string:"$script" string:"$name" | awk '/int32/ {print $2}')
  [ -n "$id" ] || return 1
  dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" \
    org.kde.kwin.Script.run >/dev/null || return 1
  dt_poll 5 grep -q "$name-end" "$DT_TMP/compositor.log" || return 1
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.unloadScript string:"$name" >/dev/null || true
  grep -o "$name|.*|$name-end" "$DT_TMP/compositor.log" | tr '|' '\n' | grep -v "^$name"
}

# The launcher's place: "width height left top", nothing while it is not shown. On sway
# what differs from the background above the bar in a screenshot; on kwin its window.
wl_native_box() {
  case $compositor in
  sway)
    "${WL_AS[@]}" grim "$DT_TMP/box.png" || return 1
    convert "$DT_TMP/box.png" -crop "${DT_SCREEN_W}x$((DT_SCREEN_H - bar))+0+0" +repage \
      -format '%@' info: | sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p' |
      awk '$1 > 1 && $2 > 1'
    ;;
  kwin)
    wl_kwin_windows | awk -v pid="$DT_PID" '$1 == pid {print $4, $5, $2, $3}'
    ;;
  esac
}

wl_native_box_is() { [ "$(wl_native_box)" = "$1" ]; }
wl_native_hidden() { [ -z "$(wl_native_box)" ]; }

# One pixel from the right edge and one above the panel of height BAR.
wl_expect_native_box() { # wl_expect_native_box WIDTH HEIGHT BAR WHAT
  local want
  want="$1 $2 $((DT_SCREEN_W - $1 - 1)) $((DT_SCREEN_H - $3 - $2 - 1))"
  dt_poll 15 wl_native_box_is "$want" ||
    dt_fail "$4: the launcher at '$(wl_native_box)', expected '$want' (width height left top)"
  echo "ok: $4: docked at $want"
}

# Neither a node of sway's tree nor a window kwin would put on a taskbar.
wl_expect_not_listed() {
  case $compositor in
  sway)
    ! swaymsg -r -t get_tree | grep -Eq "\"pid\": *$DT_PID[,}]" ||
      dt_fail "the launcher is a window of sway's tree"
    ;;
  kwin)
    ! wl_kwin_windows | awk -v pid="$DT_PID" '$1 == pid && $6 == "false" && $7 == "true"' |
      grep -q . || dt_fail "the launcher is an ordinary window kwin lists: $(wl_kwin_windows)"
    ;;
  esac
  echo "ok: no taskbar entry"
}

wl_native_shot() { # wl_native_shot NAME: the screen into the artefacts (sway)
  [ "$compositor" = sway ] || return 0
  "${WL_AS[@]}" grim "$DT_TMP/shot.png" && cp "$DT_TMP/shot.png" "$DT_ARTEFACTS/$DT_NAME-$1.png" ||
    echo "no screenshot $1" >&2
}

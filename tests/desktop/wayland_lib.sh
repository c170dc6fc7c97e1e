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
  unshare -m true 2>/dev/null || wl_skip "no mount namespaces here"
  TARVIK_WL_NAMESPACE=1 exec unshare -m bash -c \
    'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec "$@"' wl bash "$0" "$@"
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
wl_hidden() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# As the key combination: a launcher without the keyboard gets it, one with it hides, a
# hidden one comes back with it.
wl_expect_toggle_hides_and_shows() { # wl_expect_toggle_hides_and_shows WINDOW
  if ! wl_has_keyboard "$1"; then
    wl_toggle
    dt_poll 10 wl_has_keyboard "$1" || dt_fail "tarvik --toggle did not give the launcher the keyboard"
    echo "ok: --toggle gives the launcher the keyboard"
  fi
  wl_toggle
  dt_poll 10 wl_hidden "$1" || dt_fail "tarvik --toggle did not hide the launcher"
  echo "ok: --toggle hides"
  wl_toggle
  dt_poll 10 dt_is_viewable "$1" || dt_fail "tarvik --toggle did not show the launcher again"
  dt_poll 10 wl_has_keyboard "$1" || dt_fail "the launcher came back without the keyboard"
  echo "ok: --toggle shows it with the keyboard"
}

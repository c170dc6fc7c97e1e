# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the desktop tests; source it with the tarvik executable as the first argument.
# Each test gets its own virtual desktop (1920 x 1080, tint2's 30-pixel panel at the
# bottom) and its own HOME and XDG folders, so nothing touches the real user's files.
set -euo pipefail

DT_TARVIK=$(realpath "$1")
DT_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DT_SCRIPTS=${TARVIK_SCRIPTS:-$(cd "$DT_HERE/../../scripts" && pwd)}
DT_ARTEFACTS=${TARVIK_ARTEFACTS:-/tmp/tarvik-artefacts}
DT_NAME=$(basename "$0" .sh)
DT_SCREEN_W=1920
DT_SCREEN_H=1080
DT_PANEL_H=30
DT_PIDS=()
# shellcheck source=/dev/null
. "$DT_SCRIPTS/virtual-desktop"

[ -x "$DT_TARVIK" ] || {
  echo "no tarvik executable at $1" >&2
  exit 1
}
mkdir -p "$DT_ARTEFACTS"

dt_need_bare_window() { # the ordinary window program, in DT_BARE; the test ends without it
  DT_BARE=${TARVIK_BARE_WINDOW:-}
  [ -x "$DT_BARE" ] || {
    echo "TARVIK_BARE_WINDOW must name the bare window program" >&2
    exit 1
  }
}

# An ordinary window over the whole work area, active; its id is in DT_COVER.
dt_cover_screen() {
  dt_need_bare_window
  "$DT_BARE" 1920x1050 >"$DT_TMP/bare.log" 2>&1 &
  DT_PIDS+=("$!")
  dt_wait_window "$!" '^Bare window$'
  DT_COVER=$DT_WIN
  xdotool windowmove --sync "$DT_COVER" 0 0
  xdotool windowactivate --sync "$DT_COVER"
}

dt_shot() { # dt_shot NAME: a screenshot of the whole desktop into the artefacts
  import -window root "$DT_ARTEFACTS/$DT_NAME-$1.png" 2>/dev/null
}

dt_fail() {
  echo "FAIL ($DT_NAME): $*" >&2
  if [ -n "${DISPLAY:-}" ]; then dt_shot failure || true; fi
  local log
  for log in "$DT_TMP"/*.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

dt_end() {
  local pid
  for pid in "${DT_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  vd_stop || true
  rm -rf "$DT_TMP"
}

# Starts the desktop and makes the test's folders. DT_ROOT is the data root (without the
# separator); the user folder is DT_ROOT/ROOT when the tests run as root.
dt_begin() {
  DT_TMP=$(mktemp -d /tmp/tarvik-dt.XXXXXX)
  mkdir -p "$DT_TMP/home" "$DT_TMP/config" "$DT_TMP/data" "$DT_TMP/runtime" "$DT_TMP/root"
  chmod 700 "$DT_TMP/runtime"
  DT_ROOT=$DT_TMP/root
  # shellcheck disable=SC2018,SC2019 # the program turns only a-z into capitals
  DT_USER_DIR=$DT_ROOT/$(id -un | tr a-z A-Z)
  rm -f "$DT_ARTEFACTS/$DT_NAME-"*.png # screenshots of an earlier run would mislead
  trap dt_end EXIT
  vd_start "${DT_SCREEN_W}x$DT_SCREEN_H"
}

# Tests that read what the program tells assistive tools (atspi_text.py) run inside their own
# session bus: call this with the test's arguments before dt_begin, and
# dt_start_accessibility_bus after it.
dt_in_own_session_bus() { # dt_in_own_session_bus "$@"
  if [ -z "${TARVIK_DT_SESSION_BUS:-}" ]; then
    TARVIK_DT_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
  fi
}

dt_start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$DT_TMP/atspi.log" 2>&1 &
  DT_PIDS+=("$!")
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

dt_write_ini() { # Tarvik.ini naming DT_ROOT as the data root
  mkdir -p "$DT_TMP/config/Tarvik"
  printf '[Application Settings]\r\nUser Data Path = %s/\r\n' "$DT_ROOT" \
    >"$DT_TMP/config/Tarvik/Tarvik.ini"
}

dt_write_lines() { # dt_write_lines FILE LINE... : a data file with CR LF line ends
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\r\n' "$@" >"$file"
}

dt_write_settings() { # dt_write_settings BUTTON_HEIGHT BUTTON_WIDTH SIDE_LABELS(YES/NO)
  dt_write_lines "$DT_USER_DIR/UserSettings.ini" "[User Settings]" "Users Name = Tester" \
    "Tarvik always stays on top =NO" "Auto minimise After App Launch =NO" \
    "Button Colour=clWhite" "Button Hover Colour=clCream" "Button Height=$1" \
    "Button Width=$2" "Panel Gradients=YES" "Panel Label on side=$3" "Button Icons=YES"
}

# A data folder whose graphical text editor is the default for plain text, so that a new
# user starts with the Notepad button on any machine.
dt_desktop_share() { # sets DT_SHARE
  local share=$DT_TMP/desktop-share
  DT_SHARE=$share
  if [ ! -d "$share" ]; then
    mkdir -p "$share/applications"
    cp "$DT_HERE/recorder.sh" "$share/notepad"
    printf '[MIME Cache]\ntext/plain=notepad.desktop;\n' >"$share/applications/mimeinfo.cache"
    printf '[Desktop Entry]\nType=Application\nName=Notepad\nExec=%s %%F\n' "$share/notepad" \
      >"$share/applications/notepad.desktop"
  fi
}

# Starts a copy of tarvik in the test's environment; its id is in DT_PID. A test may name
# its own XDG_DATA_DIRS instead of the one with the text editor.
dt_start_tarvik() { # dt_start_tarvik LOGNAME [VAR=VALUE...]
  local log=$DT_TMP/$1.log
  shift
  dt_desktop_share
  env HOME="$DT_TMP/home" XDG_CONFIG_HOME="$DT_TMP/config" XDG_DATA_HOME="$DT_TMP/data" \
    XDG_DATA_DIRS="$DT_SHARE:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" \
    XDG_RUNTIME_DIR="$DT_TMP/runtime" QT_QPA_PLATFORM=xcb "$@" "$DT_TARVIK" >"$log" 2>&1 &
  DT_PID=$!
  DT_PIDS+=("$DT_PID")
}

dt_poll() { # dt_poll SECONDS COMMAND... : true as soon as the command succeeds
  vd_wait "$@"
}

dt_visible_window() { # dt_visible_window PID TITLE-REGEX: the first mapped window
  { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null || true; } | head -n1
}

dt_wait_window() { # dt_wait_window PID TITLE-REGEX: waits for it; its id is in DT_WIN
  DT_WIN=""
  for _ in $(seq 200); do
    DT_WIN=$(dt_visible_window "$1" "$2")
    [ -n "$DT_WIN" ] && return 0
    kill -0 "$1" 2>/dev/null || dt_fail "tarvik ended before showing a window '$2'"
    sleep 0.1
  done
  dt_fail "no window '$2' appeared"
}

dt_geometry_is() { [ "$(dt_geometry "$1")" = "$2" ]; }

# xwininfo of one window. Given no window (an empty or zero id) xwininfo waits for a click
# on one, which never comes: that fails here instead.
dt_xwininfo() { # dt_xwininfo WINDOW
  [[ "$1" =~ ^(0x0*[1-9a-fA-F][0-9a-fA-F]*|[1-9][0-9]*)$ ]] || return 1
  timeout 10 xwininfo -id "$1"
}

dt_is_viewable() { dt_xwininfo "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
dt_is_hidden() { ! dt_is_viewable "$1"; }

dt_geometry() { # dt_geometry WINDOW: "left top width height" on the screen
  dt_xwininfo "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# Waits until the window has the size and the docked place: one pixel in from the right
# edge and one pixel above the panel.
dt_expect_size() { # dt_expect_size WINDOW WIDTH HEIGHT WHAT
  local want
  want="$((DT_SCREEN_W - $2 - 1)) $((DT_SCREEN_H - $3 - DT_PANEL_H - 1)) $2 $3"
  dt_poll 10 dt_geometry_is "$1" "$want" ||
    dt_fail "$4: window at '$(dt_geometry "$1")', expected '$want' (left top width height)"
  echo "ok: $4: $want"
}

dt_click() { # dt_click X Y: a left click at a screen position
  xdotool mousemove --sync "$1" "$2" click 1
  # Move away so that the next click at the same place is not taken as a double click.
  xdotool mousemove --sync 10 10
}

# Where the category panel's content starts inside the launcher window: below the
# 45-pixel title panel, inside the client panel's bevel and the panel's 5-pixel border.
# shellcheck disable=SC2034 # used by the tests
DT_CONTENT_X=7
# shellcheck disable=SC2034
DT_CONTENT_Y=52

dt_click_in_window() { # dt_click_in_window WINDOW X Y: relative to the window
  local left top
  read -r left top _ _ < <(dt_geometry "$1")
  dt_click $((left + $2)) $((top + $3))
}

# Clicks a tool button of a window and waits for the window it opens; its id is in DT_WIN.
# A click that arrives while a freshly docked window is still settling can be lost, so
# one more click is allowed before waiting in earnest.
dt_open_from() { # dt_open_from WINDOW X Y TITLE-REGEX
  dt_click_in_window "$1" "$2" "$3"
  dt_poll 5 dt_window_shown "$4" || dt_click_in_window "$1" "$2" "$3"
  dt_wait_window "$DT_PID" "$4"
}

dt_window_shown() { [ -n "$(dt_visible_window "$DT_PID" "$1")" ]; }

# Waits for a copy of recorder.sh to have been started, and checks the arguments it got.
dt_expect_started() { # dt_expect_started RECORDER ARGUMENT...
  local recorder=$1
  shift
  dt_poll 10 test -f "$recorder.args" || dt_fail "$(basename "$recorder") was not started"
  cmp -s "$recorder.args" <(printf '%s\n' "$@") ||
    dt_fail "$(basename "$recorder") got: $(sed 's/.*/[&]/' "$recorder.args" | tr '\n' ' ')"
}

# The tray icon is a small window of the program embedded in the panel; prints the
# screen position of its centre.
dt_tray_icon_now() {
  xwininfo -root -tree | awk -v top=$((DT_SCREEN_H - DT_PANEL_H)) '
    /\("tarvik" / {
      for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) size = $i
      split(size, s, /[x+]/)
      n = split($NF, p, "+")
      if (p[n] >= top) { print p[n - 1] + int(s[1] / 2), p[n] + int(s[2] / 2); exit }
    }'
}
dt_tray_docked() { [ -n "$(dt_tray_icon_now)" ]; }

dt_find_tray_icon() { # waits for it; the screen position of its centre is in DT_TRAY_X, _Y
  dt_poll 10 dt_tray_docked || dt_fail "no tray icon in the panel"
  # shellcheck disable=SC2034 # used by the tests
  read -r DT_TRAY_X DT_TRAY_Y < <(dt_tray_icon_now)
}

# Position in the window manager's stacking order, bottom first; empty when not listed.
dt_stacking_place() { # dt_stacking_place WINDOW
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x' |
    awk -v id="$(printf '0x%x' "$1")" 'tolower($0) == id {print NR}'
}
dt_above() { # dt_above WINDOW OTHER: WINDOW is stacked over OTHER
  local mine theirs
  mine=$(dt_stacking_place "$1")
  theirs=$(dt_stacking_place "$2")
  [ -n "$mine" ] && [ -n "$theirs" ] && [ "$mine" -gt "$theirs" ]
}

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every window of the program fits the work area of a 1920 x 1080 screen at each scale
# factor: its frame, title bar included, lies inside it, and so do its OK and Cancel at the
# bottom-right of its client area. A screenshot of each window at each scale is kept.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin

WORK_H=$((DT_SCREEN_H - DT_PANEL_H))

scaled() { awk -v v="$1" -v s="$SCALE" 'BEGIN {printf "%d", v * s + 0.5}'; }

# The frame around a window, "left right top bottom", from the window manager.
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ','
}

expect_inside() { # expect_inside WINDOW WHAT
  local left top width height fl fr ft fb
  dt_poll 5 bash -c "xprop -id $1 _NET_FRAME_EXTENTS | grep -q =" ||
    dt_fail "$2: the window manager gave no frame"
  read -r left top width height < <(dt_geometry "$1")
  read -r fl fr ft fb < <(frame_extents "$1")
  if ((left - fl < 0 || top - ft < 0 || left + width + fr > DT_SCREEN_W ||
    top + height + fb > WORK_H)); then
    dt_shot "$SCALE-$3"
    dt_fail "$2 at scale $SCALE: client '$left $top $width $height', frame '$fl $fr $ft $fb'" \
      "outside the work area 0 0 $DT_SCREEN_W $WORK_H"
  fi
  echo "ok: $2 at scale $SCALE fits: $left $top $width $height"
  dt_shot "scale-$SCALE-$3"
}

close_with_escape() { # close_with_escape WINDOW
  xdotool windowactivate --sync "$1" key --clearmodifiers Escape 2>/dev/null || true
  dt_poll 5 dt_is_hidden "$1" ||
    dt_fail "Escape did not close window $1"
}

for SCALE in ${FIT_SCALES:-1 1.25 1.5 2}; do
  # The first start's data location dialog.
  rm -rf "$DT_TMP/config/Tarvik"
  dt_start_tarvik "first-$SCALE" QT_SCALE_FACTOR="$SCALE"
  dt_wait_window "$DT_PID" '^Tarvik - Please Select Data Location$'
  expect_inside "$DT_WIN" "the data location dialog" data-location
  kill "$DT_PID"
  wait "$DT_PID" 2>/dev/null || true

  dt_write_ini
  dt_start_tarvik "windows-$SCALE" QT_SCALE_FACTOR="$SCALE"
  dt_wait_window "$DT_PID" '^Tarvik$'
  window=$DT_WIN
  dt_poll 10 dt_is_viewable "$window" || dt_fail "no launcher"
  sleep 0.5 # the launcher docks

  # The title panel's settings and Manage Buttons buttons.
  dt_open_from "$window" "$(scaled 22)" "$(scaled 22)" '^Tarvik Settings$'
  expect_inside "$DT_WIN" "the settings dialog" settings
  close_with_escape "$DT_WIN"

  dt_open_from "$window" "$(scaled 60)" "$(scaled 22)" '^Manage Buttons$'
  manage=$DT_WIN
  expect_inside "$manage" "the Manage Buttons window" manage
  # Add New Button on the Buttons page's tool bar.
  dt_open_from "$manage" "$(scaled 61)" "$(scaled 57)" '^Button$'
  expect_inside "$DT_WIN" "the button editor" button-editor
  close_with_escape "$DT_WIN"
  # The Categories tab, then its Add New Category.
  dt_click_in_window "$manage" "$(scaled 75)" "$(scaled 18)"
  dt_open_from "$manage" "$(scaled 61)" "$(scaled 57)" '^Category$'
  expect_inside "$DT_WIN" "the category editor" category-editor
  close_with_escape "$DT_WIN"
  kill "$DT_PID"
  wait "$DT_PID" 2>/dev/null || true
done

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window is exactly as large as its content and docked one pixel in from the right
# edge and one pixel above the panel: after the load, after a click on a category
# caption, and after the title panel's expand-all and collapse-all buttons.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin
dt_write_ini

# Title panel buttons, relative to the window: expand all and collapse all.
EXPAND_ALL_X=108
COLLAPSE_ALL_X=145
TOOL_Y=22

start_case() { # start_case NAME: runs tarvik on the data written for the case
  dt_start_tarvik "$1"
  dt_wait_window "$DT_PID" '^Tarvik$'
  window=$DT_WIN
}

end_case() {
  kill "$DT_PID"
  wait "$DT_PID" 2>/dev/null || true
  rm -rf "$DT_USER_DIR"
}

click_tool() { dt_click_in_window "$window" "$1" "$TOOL_Y"; }

# Side captions: every category is a 22-pixel strip, an expanded one adds a 180 + 22
# column. Columns: Apps (collapsed) 0-21, Games (expanded) 22-223, Office (collapsed).
side_captions() {
  dt_write_settings 40 180 YES
  dt_write_lines "$DT_USER_DIR/UserCategories.txt" Apps Games Office
  dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Apps]" "Colour=clSkyBlue" \
    "Default Expanded=NO" "[Games]" "Colour=" "Default Expanded=YES"
  dt_write_lines "$DT_USER_DIR/UserData.txt" "Apps,a1,/bin/true,0" "Apps,a2,/bin/true,1" \
    "Games,g1,/bin/true,0" "Office,o1,/bin/true,0" "Games,g2,/bin/true,0" \
    "Games,g3,/bin/true,0" "Office,o2,/bin/true,0" "Games,g4,/bin/true,0" \
    "Games,g5,/bin/true,0"
  start_case side-captions
  # (5 + 1) x 40 + 45 + 17 high; 2 x 22 + 202 + 44 wide.
  dt_expect_size "$window" 290 302 "side captions, one of three expanded"
  dt_shot side-captions
  dt_click_in_window "$window" $((DT_CONTENT_X + 22 + 11)) $((DT_CONTENT_Y + 100))
  dt_expect_size "$window" 215 302 "side captions, Games collapsed by its caption"
  dt_click_in_window "$window" $((DT_CONTENT_X + 11)) $((DT_CONTENT_Y + 100))
  dt_expect_size "$window" 290 302 "side captions, Apps expanded by its caption"
  click_tool "$EXPAND_ALL_X"
  dt_expect_size "$window" 650 302 "side captions, expand all"
  dt_shot side-captions-expanded
  click_tool "$COLLAPSE_ALL_X"
  dt_expect_size "$window" 215 302 "side captions, collapse all"
  end_case
}

# Captions on top: a collapsed category is a 22-pixel strip, an expanded one a 200 + 10
# column whose caption is its first row. Columns: Web (expanded) 0-209, Docs 210-231,
# Media (expanded) 232-441, Empty (no buttons) 442-463.
top_captions() {
  dt_write_settings 50 200 NO
  dt_write_lines "$DT_USER_DIR/UserCategories.txt" Web Docs Media Empty
  dt_write_lines "$DT_USER_DIR/CategorySettings.ini" "[Web]" "Default Expanded=YES" \
    "[Media]" "Default Expanded=yes" "[Empty]" "Default Expanded=NO"
  dt_write_lines "$DT_USER_DIR/UserData.txt" "Web,w1,/bin/true,4" "Web,w2,/bin/true,4" \
    "Web,w3,/bin/true,4" "Docs,d1,/bin/true,3" "Web,w4,/bin/true,4" "Web,w5,/bin/true,4" \
    "Media,m1,/bin/true,5" "Media,m2,/bin/true,5" "Web,w6,/bin/true,4"
  start_case top-captions
  # (6 + 1) x 50 + 45 + 17 high; 2 x 22 + 2 x 210 wide.
  dt_expect_size "$window" 464 412 "top captions, two of four expanded"
  dt_shot top-captions
  dt_click_in_window "$window" $((DT_CONTENT_X + 105)) $((DT_CONTENT_Y + 25))
  dt_expect_size "$window" 276 412 "top captions, Web collapsed by its caption"
  click_tool "$EXPAND_ALL_X"
  dt_expect_size "$window" 840 412 "top captions, expand all"
  dt_shot top-captions-expanded
  click_tool "$COLLAPSE_ALL_X"
  dt_expect_size "$window" 215 412 "top captions, collapse all"
  end_case
}

side_captions
top_captions

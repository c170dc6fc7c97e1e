#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A first start: the data location dialog takes the typed data root, Tarvik.ini and the
# new user's files are written byte for byte, and the window docks above the panel. The
# Notepad button opens the desktop's text editor, named by its MIME associations.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_begin

editor=$DT_TMP/editor/text-editor
mkdir -p "$DT_TMP/editor" "$DT_TMP/share/applications" "$DT_TMP/etc"
cp "$DT_HERE/recorder.sh" "$editor"
printf '[MIME Cache]\ntext/plain=editor.desktop;\n' >"$DT_TMP/share/applications/mimeinfo.cache"
printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=%s %%F\n' "$editor" \
  >"$DT_TMP/share/applications/editor.desktop"

dt_start_tarvik first-start XDG_DATA_DIRS="$DT_TMP/share" XDG_CONFIG_DIRS="$DT_TMP/etc"
dt_wait_window "$DT_PID" '^Tarvik - Please Select Data Location$'
dialog=$DT_WIN
dt_shot data-location
# Replace the proposal by the data root, typed without its final separator, and press
# the tick button (right of the cross's 34 pixels, in the 38-pixel strip at the bottom).
dt_click_in_window "$dialog" 400 45
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$DT_ROOT"
dt_click_in_window "$dialog" 805 88

dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN

expect_bytes() { # expect_bytes FILE PRINTF-FORMAT ARGS...
  local file=$1 format=$2
  shift 2
  [ -f "$file" ] || dt_fail "$file was not written"
  # shellcheck disable=SC2059
  cmp -s "$file" <(printf "$format" "$@") ||
    dt_fail "$file holds $(od -c "$file" | head -n 12)"
  echo "ok: $(basename "$file")"
}

expect_bytes "$DT_TMP/config/Tarvik/Tarvik.ini" \
  '[Application Settings]\r\nUser Data Path = %s/\r\n' "$DT_ROOT"
expect_bytes "$DT_USER_DIR/UserCategories.txt" 'Software\r\n'
expect_bytes "$DT_USER_DIR/CategorySettings.ini" '[Software]\r\nColour=\r\nDefault Expanded=YES\r\n'
expect_bytes "$DT_USER_DIR/UserSettings.ini" '%s\r\n' "[User Settings]" "Users Name = " \
  "Tarvik always stays on top =NO" "Auto minimise After App Launch =NO" \
  "Button Colour=clWhite" "Button Hover Colour=clCream" "Button Height=40" \
  "Button Width=180" "Panel Gradients=YES" "Panel Label on side=YES" "Button Icons=YES"
expect_bytes "$DT_USER_DIR/UserData.txt" "Software,Notepad,$editor,0\r\n"

# Nothing else is left in the user folder (no temporary files of the atomic writes).
files=$(find "$DT_USER_DIR" -mindepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$files" = "CategorySettings.ini UserCategories.txt UserData.txt UserSettings.ini " ] ||
  dt_fail "the user folder holds: $files"
# Button pictures are on for a new user, so their shared folder is made.
[ -d "$DT_ROOT/Button Images" ] || dt_fail "no Button Images folder under the data root"

# One expanded category with one button and side captions: 180 + 22 + 44 wide, and the
# 2 x 40 + 62 high content raised to the 210 minimum.
dt_expect_size "$window" 246 210 "new user"
dt_shot window

# The new user's first click opens the text editor, with no file to open.
dt_click_in_window "$window" $((DT_CONTENT_X + 22 + 90)) $((DT_CONTENT_Y + 20))
dt_poll 10 test -f "$editor.args" || dt_fail "the Notepad button did not start the text editor"
echo "ok: the Notepad button started the text editor"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The demo data root that setup-and-run and the README's picture show: written as Tarvik
# writes its files, every button's target is there on this machine, and the launcher shows
# its categories, the last one collapsed, with the buttons' captions. It is never made over
# existing data.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
dt_in_own_session_bus "$@"
dt_begin
dt_start_accessibility_bus

# A folder that already holds something is left alone.
mkdir -p "$DT_TMP/taken"
printf 'mine\r\n' >"$DT_TMP/taken/UserData.txt"
if "$DT_SCRIPTS/demo-root" "$DT_TMP/taken" 2>/dev/null; then
  dt_fail "demo-root wrote into a folder that held data"
fi
if [ "$(ls -A "$DT_TMP/taken")" != UserData.txt ] ||
  ! cmp -s "$DT_TMP/taken/UserData.txt" <(printf 'mine\r\n'); then
  dt_fail "demo-root changed a folder that held data"
fi
echo "ok: a folder with data is refused"

"$DT_SCRIPTS/demo-root" "$DT_ROOT" "$DT_TMP/config/Tarvik/Tarvik.ini"
cmp -s "$DT_TMP/config/Tarvik/Tarvik.ini" \
  <(printf '[Application Settings]\r\nUser Data Path = %s/\r\n' "$(realpath "$DT_ROOT")") ||
  dt_fail "Tarvik.ini holds $(od -c "$DT_TMP/config/Tarvik/Tarvik.ini" | head -n 6)"

# Every line ends in CR LF, no byte-order mark, no other control bytes.
for file in UserCategories.txt CategorySettings.ini UserSettings.ini UserData.txt; do
  path=$DT_USER_DIR/$file
  [ -s "$path" ] || dt_fail "no $file"
  [ "$(head -c 3 "$path" | od -An -tx1 | tr -d ' ')" != efbbbf ] || dt_fail "$file starts with a BOM"
  lines=$(wc -l <"$path")
  if [ "$(grep -c $'\r$' "$path")" != "$lines" ] ||
    [ "$(tail -c 2 "$path" | od -An -c | tr -d ' ')" != '\r\n' ]; then
    dt_fail "$file does not end every line with CR LF: $(od -c "$path" | head -n 6)"
  fi
  ! LC_ALL=C grep -q $'[\x01-\x08\x0b\x0c\x0e-\x1f]' "$path" || dt_fail "$file holds control bytes"
done
echo "ok: the files are written as Tarvik writes them"

mapfile -t categories < <(tr -d '\r' <"$DT_USER_DIR/UserCategories.txt")
[ "${#categories[@]}" -ge 3 ] || dt_fail "only ${#categories[@]} categories: ${categories[*]}"
settings=$(tr -d '\r' <"$DT_USER_DIR/CategorySettings.ini")
for category in "${categories[@]}"; do
  want=YES
  [ "$category" = "${categories[-1]}" ] && want=NO
  # shellcheck disable=SC2016 # the dollar is the colour form's own
  grep -A2 -Fx "[$category]" <<<"$settings" | grep -Eq '^Colour=(cl[A-Za-z]+|\$00[0-9A-F]{6})$' ||
    dt_fail "category $category has no colour of its own"
  grep -A2 -Fx "[$category]" <<<"$settings" | grep -qx "Default Expanded=$want" ||
    dt_fail "category $category is not Default Expanded=$want"
done

# Every button's target is there: a web address, a folder, a document or a program.
buttons=()
while IFS=, read -r category caption target icon; do
  printf '%s\n' "${categories[@]}" | grep -qFx "$category" || dt_fail "$caption is in no category"
  if [ "$icon" -lt 1 ] || [ "$icon" -gt 6 ]; then dt_fail "$caption has icon $icon"; fi
  case $target in
  https://*) ;;
  *) path=${target%% \[*}
    [ -e "$path" ] || dt_fail "the target of $caption is not there: $target"
    [ "$icon" != 1 ] || [ -x "$path" ] || dt_fail "the program of $caption cannot start: $path" ;;
  esac
  [ "$category" = "${categories[-1]}" ] || buttons+=("$caption")
done < <(tr -d '\r' <"$DT_USER_DIR/UserData.txt")
[ "${#buttons[@]}" -ge 8 ] || dt_fail "only ${#buttons[@]} buttons shown: ${buttons[*]}"
echo "ok: ${#buttons[@]} buttons in the open categories, every target there"

pictures=0
for picture in "$DT_ROOT/Button Images/"*; do
  caption=$(basename "$picture" .jpg)
  printf '%s\n' "${buttons[@]}" | grep -qFx "$caption" || dt_fail "a picture for no button: $picture"
  [ "$(identify -format '%m %wx%h' "$picture")" = "JPEG 25x25" ] || dt_fail "$picture is no 25 x 25 JPEG"
  pictures=$((pictures + 1))
done
[ "$pictures" -ge 3 ] || dt_fail "only $pictures button pictures"
echo "ok: $pictures button pictures"

dt_start_tarvik demo
dt_wait_window "$DT_PID" '^Tarvik$'
# Side captions: an open category is its 180-pixel buttons and a 22-pixel caption, a
# collapsed one the caption's strip alone, beside the window's 44 pixels of frame.
want=$((44 + (${#categories[@]} - 1) * (180 + 22) + 22))
width_is() { [ "$(dt_geometry "$DT_WIN" | cut -d' ' -f3)" = "$want" ]; }
dt_poll 10 width_is || true
read -r _ _ width height < <(dt_geometry "$DT_WIN")
[ "$width" = "$want" ] || dt_fail "a window $width wide, not $want: the last category alone collapsed"
[ "$height" -gt 210 ] || dt_fail "a window of $width x $height"
for caption in "${buttons[@]}"; do
  dt_poll 20 /usr/bin/python3 "$DT_HERE/atspi_text.py" "$DT_PID" "$caption" ||
    dt_fail "no button '$caption': $(/usr/bin/python3 "$DT_HERE/atspi_text.py" "$DT_PID" "$caption")"
done
dt_shot window
echo "ok: the launcher shows the demo's ${#buttons[@]} buttons in a window of $width x $height"

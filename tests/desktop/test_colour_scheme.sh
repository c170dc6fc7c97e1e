#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every window follows the desktop's colour scheme and every text in it reads: with no
# scheme (the program's own light look), with the GTK desktop's light and dark Adwaita,
# and with no scheme on a session whose GTK theme asks for dark windows (the program's own
# dark look), each at scale 1 and 2. Under the dark ones the windows and their boxes are
# dark. The photographs are kept in the artefacts as
# test_colour_scheme-SCHEME-SCALE-WINDOW.png.
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
SHOTS=${TARVIK_SCHEME_SHOTS:-}
[ -x "$SHOTS" ] || {
  echo "TARVIK_SCHEME_SHOTS must name the photographing program" >&2
  exit 1
}
ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1 ||
  { echo "Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)" >&2; exit 1; }
# Room for the largest window at scale 2.
DT_SCREEN_W=3840
DT_SCREEN_H=2160
dt_begin

run_shots() { # run_shots SCHEME SCALE [VAR=VALUE...]
  local scheme=$1 scale=$2 folder=$DT_TMP/shots-$1-$2
  shift 2
  env -u XDG_CURRENT_DESKTOP -u QT_QPA_PLATFORMTHEME -u GTK_THEME \
    HOME="$DT_TMP/home" XDG_CONFIG_HOME="$DT_TMP/config" XDG_DATA_HOME="$DT_TMP/data" \
    XDG_RUNTIME_DIR="$DT_TMP/runtime" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    TARVIK_SCHEME="$scheme" TARVIK_SHOTS="$folder" "$@" \
    "$SHOTS" >"$DT_TMP/shots-$scheme-$scale.log" 2>&1 || {
    grep -E 'Failure|Expected|Which is|text |no text|FAILED|Trace|\.cpp:' \
      "$DT_TMP/shots-$scheme-$scale.log" | head -n 200 >&2
    copy_shots "$scheme" "$scale"
    dt_fail "a window of the $scheme scheme at scale $scale does not read"
  }
  copy_shots "$scheme" "$scale"
}

copy_shots() { # copy_shots SCHEME SCALE
  local shot name
  for shot in "$DT_TMP/shots-$1-$2"/*.png; do
    [ -e "$shot" ] || continue
    name=$(basename "$shot")
    cp "$shot" "$DT_ARTEFACTS/$DT_NAME-$1-$2x-${name#"$1"-}"
  done
}

for scale in 1 2; do
  run_shots none "$scale"
  run_shots light "$scale" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita
  run_shots dark "$scale" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
  run_shots published-dark "$scale" GTK_THEME=Adwaita:dark
done
echo "PASS ($DT_NAME)"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the platform checks that need a real X desktop (stacking order, taskbar entry,
# panel) on a virtual one. Argument: the tarvik executable; the platform test program
# is found in the same build tree.
set -euo pipefail
build=$(cd "$(dirname "$1")/.." && pwd)
tests=$build/tests/tests_platform
[ -x "$tests" ] || { echo "no platform test program at $tests" >&2; exit 1; }
scripts=${TARVIK_SCRIPTS:-$(cd "$(dirname "$0")/../../scripts" && pwd)}
# shellcheck source=/dev/null
. "$scripts/virtual-desktop"
vd_start 1920x1080
trap 'vd_stop || true' EXIT

out=$VD_HOME/platform-tests.log
status=0
HOME=$VD_HOME XDG_RUNTIME_DIR=$VD_HOME/runtime QT_QPA_PLATFORM=xcb \
  "$tests" --gtest_filter='X11Desktop.*' >"$out" 2>&1 || status=$?
cat "$out"
if [ "$status" != 0 ]; then
  echo "--- desktop $DISPLAY" >&2
  xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA >&2 || true
  tail -n 20 "$VD_HOME"/openbox.log "$VD_HOME"/tint2.log >&2 || true
fi
if grep -q '^\[  SKIPPED \]' "$out"; then
  echo "the X desktop checks were skipped" >&2
  exit 1
fi
grep -q '^\[  PASSED  \]' "$out" || status=1
exit "$status"

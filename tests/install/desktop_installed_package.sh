#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The DEB as a user gets it: unpacked into a scratch root (dpkg -x), the program is started
# by the Exec line of its installed desktop entry on the virtual desktop, the launcher
# window shows docked above the panel, and its X class is the entry's StartupWMClass.
# Usage: desktop_installed_package.sh PACKAGE-DIR
set -euo pipefail
shopt -s nullglob
debs=("$1"/tarvik_*_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: no single package in $1" >&2; exit 1; }
pkgroot=$(mktemp -d /tmp/tarvik-pkgroot.XXXXXX)
dpkg -x "${debs[0]}" "$pkgroot"
installed=$pkgroot/usr/bin/tarvik
entry=$pkgroot/usr/share/applications/org.tarvik.tarvik.desktop

# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/../desktop/desktop_lib.sh" "$installed"
dt_begin
trap 'dt_end; rm -rf "$pkgroot"' EXIT
dt_write_ini

exec_line=$(sed -n 's/^Exec=//p' "$entry")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$exec_line" ] || dt_fail "the desktop entry has no Exec line"
case $exec_line in *%*) dt_fail "Exec holds a field code the launcher gives no value: $exec_line" ;; esac
echo "Exec=$exec_line"
# The entry's command as a menu runs it: its words, the program found on the search path
# of a system where the package is installed.
read -r -a command <<<"$exec_line"
dt_desktop_share
env HOME="$DT_TMP/home" XDG_CONFIG_HOME="$DT_TMP/config" XDG_DATA_HOME="$DT_TMP/data" \
  XDG_RUNTIME_DIR="$DT_TMP/runtime" XDG_DATA_DIRS="$pkgroot/usr/share:$DT_SHARE:/usr/share" \
  PATH="$pkgroot/usr/bin:$PATH" QT_QPA_PLATFORM=xcb "${command[@]}" >"$DT_TMP/installed.log" 2>&1 &
DT_PID=$!
DT_PIDS+=("$DT_PID")

dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
[ "$(readlink -f "/proc/$DT_PID/exe")" = "$(readlink -f "$installed")" ] ||
  dt_fail "the running program is $(readlink -f "/proc/$DT_PID/exe"), not the installed one"
dt_expect_size "$window" 246 210 "the installed program's launcher"

class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"tarvik\", \"$wm_class\"" ] ||
  dt_fail "X class $class, the desktop entry expects $wm_class"
echo "ok: $class"
dt_shot launcher

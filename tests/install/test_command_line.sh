#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line works where no display can be reached (a terminal over ssh, a package
# build): --help and --version print and end with 0 (--version with the copyright and the
# licence after its "tarvik VERSION" line), an unknown option prints the usage
# and ends with 2, and without an option the program goes on to start, finds no display
# and says so, ending with 1 (a failed start), not with an abort.
# Usage: test_command_line.sh TARVIK VERSION RELEASE-YEAR
set -euo pipefail
tarvik=$1
version=$2
year=$3
failed=0
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

printed() { # printed REGEX FILE: a line matches; "" wants an empty file, ANY anything
  case $1 in
  '') [ ! -s "$2" ] ;;
  ANY) true ;;
  *) grep -Eq -- "$1" "$2" ;;
  esac
}

# The environment of a run: no display, the X11 plugin asked for; a case may change it.
no_display=(-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)
run_env=("${no_display[@]}")

# run_case NAME STATUS STDOUT-REGEX STDERR-REGEX ARGUMENT...
run_case() {
  local name=$1 want=$2 want_out=$3 want_err=$4 status=0
  shift 4
  env "${run_env[@]}" timeout 20 "$tarvik" "$@" >"$out" 2>"$err" || status=$?
  # Qt's own words for a failed start would send the user to reinstall the program.
  if grep -q "Reinstalling" "$err"; then status="$status, Qt's message"; fi
  if [ "$status" != "$want" ] || ! printed "$want_out" "$out" || ! printed "$want_err" "$err"; then
    echo "FAIL: $name: status $status (expected $want)"
    echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"
    failed=1
  else
    echo "ok: $name"
  fi
}

usage='^Usage: tarvik \[--help \| --version \| --toggle\]$'
nothing=ANY
quiet=''

run_case "--help" 0 "$usage" "$nothing" --help
run_case "-h" 0 "$usage" "$nothing" -h
run_case "--version" 0 "^tarvik $version\$" "$nothing" --version
run_case "-v" 0 "^tarvik $version\$" "$nothing" -v
run_case "--version after a Qt option" 0 "^tarvik $version\$" "$nothing" -style fusion --version
licence='^License GPL-3[.]0-or-later: GNU GPL version 3 or later <https://gnu[.]org/licenses/gpl[.]html>$'
run_case "--version names the licence" 0 "$licence" "$nothing" --version
run_case "--version names the copyright" 0 "^Copyright \(C\) 2025-$year The Tarvik developers\$" \
  "$nothing" --version
run_case "--version disclaims the warranty" 0 '^There is NO WARRANTY, to the extent permitted by law[.]$' \
  "$nothing" -v
run_case "an unknown option" 2 "$quiet" "^tarvik: unknown option '--frobnicate'\$" --frobnicate
run_case "the usage after an unknown option" 2 "$quiet" "$usage" --frobnicate
run_case "a stray word" 2 "$quiet" "^tarvik: unknown option 'extra'\$" extra
run_case "--help after an unknown option" 2 "$quiet" "unknown option '-x'" -x --help
# It tried to start, and found no display.
no_display_message='^tarvik: no display could be opened'
run_case "no option starts the program" 1 "$quiet" "$no_display_message"
run_case "a Qt option starts the program" 1 "$quiet" "$no_display_message" -style fusion
run_case "the X11 plugin as an option" 1 "$quiet" "$no_display_message" -platform xcb
run_case "a display named by an option that is not there" 1 "$quiet" "$no_display_message" \
  -display :4093
run_env=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
run_case "no display and no plugin chosen" 1 "$quiet" "$no_display_message"
run_env=(-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4093)
run_case "a display that is not there" 1 "$quiet" "$no_display_message"
run_env=("${no_display[@]}")
# No running copy to ask: --toggle starts the program, which finds no display either.
XDG_RUNTIME_DIR=$(mktemp -d) run_case "--toggle with no copy running starts the program" 1 \
  "$quiet" "$no_display_message" --toggle

# --version prints nothing but its text: the version alone on the first line, which scripts
# read, then the copyright and the licence; no empty lines, no messages.
env -u DISPLAY "$tarvik" --version >"$out" 2>"$err"
if [ "$(head -n 1 "$out")" = "tarvik $version" ] && [ "$(wc -l <"$out")" -eq 5 ] &&
  ! grep -q '^$' "$out" && [ ! -s "$err" ]; then
  echo "ok: --version prints its text only"
else
  echo "FAIL: --version prints other lines"; cat "$out" "$err"; failed=1
fi
exit "$failed"

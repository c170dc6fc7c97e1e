#!/usr/bin/env bash
# The command line works where no display can be reached (a terminal over ssh, a package
# build): --help and --version print and end with 0, an unknown option prints the usage
# and ends with 2, and without an option the program goes on to start (and here fails
# to reach a display, which shows that it tried).
# Usage: test_command_line.sh TARVIK VERSION
set -euo pipefail
tarvik=$1
version=$2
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

# run_case NAME STATUS STDOUT-REGEX STDERR-REGEX ARGUMENT...
run_case() {
  local name=$1 want=$2 want_out=$3 want_err=$4 status=0
  shift 4
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$tarvik" "$@" \
    >"$out" 2>"$err" || status=$?
  if [ "$status" -ne "$want" ] || ! printed "$want_out" "$out" || ! printed "$want_err" "$err"; then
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
run_case "an unknown option" 2 "$quiet" "^tarvik: unknown option '--frobnicate'\$" --frobnicate
run_case "the usage after an unknown option" 2 "$quiet" "$usage" --frobnicate
run_case "a stray word" 2 "$quiet" "^tarvik: unknown option 'extra'\$" extra
run_case "--help after an unknown option" 2 "$quiet" "unknown option '-x'" -x --help
# Qt's own message: it tried to start.
run_case "no option starts the program" 134 "$quiet" "could not connect to display"
run_case "a Qt option starts the program" 134 "$quiet" "could not connect to display" \
  -style fusion
# No running copy to ask: --toggle starts the program, which shows the launcher.
XDG_RUNTIME_DIR=$(mktemp -d) run_case "--toggle with no copy running starts the program" 134 \
  "$quiet" "could not connect to display" --toggle

# --help and --version print nothing but their text: no empty lines, no messages.
env -u DISPLAY "$tarvik" --version >"$out" 2>"$err"
[ "$(wc -l <"$out")" -eq 1 ] && [ ! -s "$err" ] || { echo "FAIL: --version prints more"; failed=1; }
exit "$failed"

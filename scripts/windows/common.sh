# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows build and test scripts: where things are kept.
# Everything built once (Qt, libjpeg-turbo, GoogleTest for mingw) lives in a cache
# outside the repo, so a clean clone reuses it.
win_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
win_cache=${TARVIK_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvik}
win_qt=$win_cache/qt6-win
win_deps=$win_cache/win-deps
win_src=$win_cache/src
win_toolchain=$win_root/cmake/mingw-toolchain.cmake
win_build=${TARVIK_WIN_BUILD_DIR:-$win_root/build-win}
win_jobs=${TARVIK_JOBS:-$(nproc)}

# Every message tells the seconds since the first script of this run started.
: "${TARVIK_WIN_T0:=$(date +%s)}"
export TARVIK_WIN_T0
win_log() { printf '[windows %4ss] %s\n' "$(($(date +%s) - TARVIK_WIN_T0))" "$*" >&2; }

# Runs a command with its output in a log file; shows the log's end when it fails.
win_quiet() { # win_quiet LOG COMMAND...
  local log=$1; shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    win_log "failed: $* (log: $log)"
    return 1
  fi
}

# Downloads and unpacks a Debian source package (with Debian's patches applied) under
# $win_src once; prints its folder.
win_debian_source() { # win_debian_source PACKAGE
  local pkg=$1 mark=$win_src/$1.folder dir tmp
  if [ -f "$mark" ]; then
    dir=$(cat "$mark")
    [ -d "$dir" ] && { printf '%s\n' "$dir"; return 0; }
  fi
  mkdir -p "$win_src"
  tmp=$(mktemp -d "$win_src/$pkg.XXXXXX")
  (cd "$tmp" && win_quiet "$tmp.log" apt-get source -q "$pkg") || return 1
  dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
  [ -n "$dir" ] || { win_log "apt-get source $pkg unpacked nothing"; return 1; }
  printf '%s\n' "$dir" >"$mark"
  printf '%s\n' "$dir"
}

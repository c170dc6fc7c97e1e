#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/spdx-headers on a small tree: each kind of file of ours gets the SPDX line in its
# own comment mark, after what must stay first (a shebang, an encoding, a mode line), in the
# file's own line ends and mode; data, build folders, what git ignores and files with an SPDX
# line already stay byte for byte; a second run changes nothing; --check finds exactly the
# files without the line.
# Usage: spdx_headers_test.sh SCRIPT
set -euo pipefail
script=$1
tree=$(mktemp -d /tmp/tarvik-spdx.XXXXXX)
trap 'rm -rf "$tree"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
id='SPDX-License-Identifier: GPL-3.0-or-later'

# case FILE BEFORE AFTER: FILE holds BEFORE, and AFTER once the script ran ("" = unchanged).
names=() befores=() afters=()
case_() { names+=("$1"); befores+=("$2"); afters+=("${3:-$2}"); }
case_ src/a.h $'#pragma once\nint a();\n' $'// '"$id"$'\n#pragma once\nint a();\n'
case_ src/b.cpp $'int b() { return 1; }' $'// '"$id"$'\nint b() { return 1; }'
case_ src/c.c $'/* C */\n' $'// '"$id"$'\n/* C */\n'
case_ scripts/run-it $'#!/usr/bin/env bash\necho hi\n' $'#!/usr/bin/env bash\n# '"$id"$'\necho hi\n'
case_ scripts/sourced $'# Sourced: helpers\nf() { :; }\n' $'# '"$id"$'\n# Sourced: helpers\nf() { :; }\n'
case_ tests/t.sh $'#!/bin/sh' $'#!/bin/sh\n# '"$id"$'\n'
case_ tests/p.py $'#!/usr/bin/env python3\n# -*- coding: utf-8 -*-\nprint(1)\n' \
  $'#!/usr/bin/env python3\n# -*- coding: utf-8 -*-\n# '"$id"$'\nprint(1)\n'
case_ pack/x.bash-completion $'# completion   -*- shell-script -*-\ncomplete -F f x\n' \
  $'# completion   -*- shell-script -*-\n# '"$id"$'\ncomplete -F f x\n'
case_ CMakeLists.txt $'project(X)\r\nadd_subdirectory(src)\r\n' \
  $'# '"$id"$'\r\nproject(X)\r\nadd_subdirectory(src)\r\n'
case_ cmake/t.cmake $'set(A 1)\n' $'# '"$id"$'\nset(A 1)\n'
case_ pack/setup.nsi $'; Setup\nName "X"\n' $'; '"$id"$'\n; Setup\nName "X"\n'
case_ pack/x.rc.in $'1 ICON "@ICO@"\n' $'// '"$id"$'\n1 ICON "@ICO@"\n'
case_ src/empty.cpp '' $'// '"$id"$'\n'
# Left as they are: an SPDX line of its own, data, no source, build output, ignored files.
case_ src/theirs.h $'// SPDX-License-Identifier: MIT\n#pragma once\n'
case_ tests/data/fixture.cpp $'not ours\n'
case_ tests/fuzz/corpus/x/input $'#!/bin/sh\n'
case_ README.md $'# Title\n'
case_ LICENSE $'GNU GENERAL PUBLIC LICENSE\n'
case_ pack/app.desktop $'# A desktop entry\n[Desktop Entry]\n'
case_ tools/notes $'# notes, not a script\n'
case_ build-x/gen.cpp $'int g;\n'
case_ ignored/made.cpp $'int m;\n'
case_ .gitignore $'/build*/\n/ignored/\n'

write_tree() {
  rm -rf "$tree" && mkdir -p "$tree"
  for i in "${!names[@]}"; do
    mkdir -p "$(dirname "$tree/${names[$i]}")"
    printf '%s' "${befores[$i]}" >"$tree/${names[$i]}"
  done
  chmod 755 "$tree/scripts/run-it"
}
expected_lacking() {
  for i in "${!names[@]}"; do
    [ "${befores[$i]}" = "${afters[$i]}" ] || printf 'no SPDX line: %s\n' "${names[$i]}"
  done | LC_ALL=C sort
}

for mode in plain git; do
  write_tree
  if [ "$mode" = git ]; then
    # Tracked files and a new one git does not know yet; the ignored ones stay out.
    git -C "$tree" init -q
    git -C "$tree" add -A
    git -C "$tree" rm -q --cached src/b.cpp
  else
    rm -rf "$tree/ignored" # a tree without git has no ignored files, only build folders
  fi
  status=0
  listed=$(python3 "$script" --check "$tree") || status=$?
  [ "$status" = 1 ] || fail "$mode: --check on a tree that lacks the line ended with $status"
  diff <(grep '^no SPDX line: ' <<<"$listed" | LC_ALL=C sort) <(expected_lacking) ||
    fail "$mode: --check found other files (< found, > expected)"
  python3 "$script" "$tree" >/dev/null || fail "$mode: adding the lines ended with $?"
  for i in "${!names[@]}"; do
    file=$tree/${names[$i]}
    [ -e "$file" ] || continue
    want=$(mktemp)
    printf '%s' "${afters[$i]}" >"$want"
    cmp -s "$file" "$want" || { fail "$mode: ${names[$i]} holds:"; od -c "$file" | head -n 6; }
    rm -f "$want"
  done
  [ -x "$tree/scripts/run-it" ] || fail "$mode: the script lost its mode"
  [ -z "$(find "$tree" -name '*.spdx-tmp')" ] || fail "$mode: a temporary file stayed"
  before=$(cd "$tree" && find . -path ./.git -prune -o -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
  again=$(python3 "$script" "$tree") || fail "$mode: the second run ended with $?"
  [ -z "$again" ] || fail "$mode: the second run changed: $again"
  after=$(cd "$tree" && find . -path ./.git -prune -o -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
  [ "$before" = "$after" ] || fail "$mode: the second run changed files"
  python3 "$script" --check "$tree" >/dev/null || fail "$mode: --check after the run ended with $?"
  [ "$failed" = 1 ] || echo "ok: $mode tree"
done
exit "$failed"

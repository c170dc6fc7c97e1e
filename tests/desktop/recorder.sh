#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for a launched program: writes its arguments, one per line, to a file named
# after itself with ".args" added. Written whole and then renamed, so a reader never sees
# half of it.
printf '%s\n' "$@" >"$0.args.tmp"
mv -f "$0.args.tmp" "$0.args"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPack makes a DEB with the installed files under /usr, the dependencies dpkg-shlibdeps
# finds, a stripped program; lintian finds nothing but what packaging/linux/lintian-explained
# explains, and every explanation there is still needed. The package is left in
# BUILD-DIR/package for the desktop test of the installed program.
# Usage: test_deb_package.sh BUILD-DIR
set -euo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
explained=$here/../../packaging/linux/lintian-explained
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log"; fail "cpack"; }
shopt -s nullglob
debs=("$build"/package/tarvik_*_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
echo "package: $deb"

diff <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort) \
  <(LC_ALL=C sort "$here/installed_files.txt") || fail "the packed files differ (< packed, > expected)"
echo "ok: the packed files"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# A library's package names on the supported releases, split by "|": Debian 13 renamed Qt's
# core package for its 64-bit time_t.
for library in libc6 libstdc++6 'libqt6core6|libqt6core6t64' libqt6gui6 libqt6widgets6 \
  libjpeg62-turbo libx11-6; do
  IFS='|' read -ra names <<<"$library"
  tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF "${names[@]/#/-e}" ||
    fail "no dependency on $library"
done
echo "ok: the dependencies"

# apt show wraps the description's lines: none of them may be marked verbatim (two spaces),
# and the package names no web address it does not have.
control=$(dpkg-deb -f "$deb")
! grep -q '^  ' <<<"$control" || fail "the description has verbatim lines: $(grep '^  ' <<<"$control")"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package names a homepage"
grep -Eq '^Maintainer: .+ <[^ @]+@[^ >]+>$' <<<"$control" || fail "no maintainer with an address"
echo "ok: the control fields"

scratch=$(mktemp -d /tmp/tarvik-deb.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
file "$scratch/usr/bin/tarvik" | grep -q ', stripped' || fail "the program is not stripped"
echo "ok: stripped"

# Each finding as "tag" (lintian's own lines are "X: package: tag details").
lintian --tag-display-limit 0 --display-info --pedantic "$deb" >"$scratch/lintian.txt" 2>&1 || true
cat "$scratch/lintian.txt"
found=$(awk -F': ' '/^[EWIPX]: / { split($3, t, " "); print t[1] }' "$scratch/lintian.txt" | LC_ALL=C sort -u)
# An entry is "tag: why" on every release, "tag (Debian N): why" on that release only (lintian
# differs between releases), or "tag (builder): why", which may or may not be reported.
malformed=$(grep -vE '^(#|$|[a-z0-9][a-z0-9-]*( \((builder|Debian [0-9]+)\))?: .+)' "$explained" || true)
[ -z "$malformed" ] || fail "lines of lintian-explained that are no entry: $malformed"
release="Debian $(. /etc/os-release && echo "${VERSION_ID:-}")"
entries() { # entries MARKER: the tags explained with that marker (" (...)" or none)
  sed -n "s/^\([a-z0-9][a-z0-9-]*\)$1: .*/\1/p" "$explained"
}
allowed=$({ entries ''; entries " ($release)"; } | LC_ALL=C sort -u)
builder=$(entries ' (builder)' | LC_ALL=C sort -u)
found=$(LC_ALL=C comm -23 <(printf '%s\n' "$found" | sed '/^$/d') <(printf '%s\n' "$builder" | sed '/^$/d'))
unexplained=$(LC_ALL=C comm -23 <(printf '%s\n' "$found" | sed '/^$/d') <(printf '%s\n' "$allowed" | sed '/^$/d'))
stale=$(LC_ALL=C comm -13 <(printf '%s\n' "$found" | sed '/^$/d') <(printf '%s\n' "$allowed" | sed '/^$/d'))
[ -z "$unexplained" ] || fail "lintian findings without an explanation: $unexplained"
[ -z "$stale" ] || fail "explained findings lintian no longer reports: $stale"
echo "ok: lintian on $release (explained: ${allowed:-none})"

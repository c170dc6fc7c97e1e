#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's "Installing it" commands, run as written in a clean clone of the committed
# tree: the package is built, installed with apt and works; the install from source, into
# a staging root (DESTDIR), puts the same program in place. A package that was not installed
# before is removed again. Needs root (apt); skips (77) without it.
# Usage: readme_install.sh REPOSITORY
set -euo pipefail
repo=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root for apt-get"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d /tmp/tarvik-readme.XXXXXX)
was_installed=0
dpkg-query -W -f='${Status}' tarvik 2>/dev/null | grep -q 'install ok installed' && was_installed=1
cleanup() {
  [ "$was_installed" = 1 ] || apt-get purge -y -qq tarvik >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

git clone -q "$repo" "$scratch/tarvik"
# The sh blocks of the section, in order.
blocks=$(awk '/^## Installing it/ { on = 1; next } on && /^## / { exit }
  on && /^```sh/ { code = 1; print "#--- block"; next } code && /^```/ { code = 0; next }
  code { print }' "$scratch/tarvik/README.md")
[ "$(grep -c '^#--- block' <<<"$blocks")" -eq 2 ] || fail "expected two command blocks: $blocks"
package_block=$(awk '/^#--- block/ { n++; next } n == 1' <<<"$blocks")
source_block=$(awk '/^#--- block/ { n++; next } n == 2' <<<"$blocks")

cd "$scratch/tarvik"
export DEBIAN_FRONTEND=noninteractive
bash -euo pipefail -c "$package_block" >"$scratch/package.log" 2>&1 ||
  { tail -n 40 "$scratch/package.log"; fail "the package commands"; }
[ ! -e build/tests ] || fail "the build made the tests"
[ ! -e build/bench ] || fail "the build made the benchmarks"
dpkg-query -W -f='${Status}' tarvik | grep -q 'install ok installed' || fail "tarvik is not installed"
/usr/bin/tarvik --version | grep -q '^tarvik ' || fail "the installed tarvik does not run"
[ -f /usr/share/applications/org.tarvik.tarvik.desktop ] || fail "no desktop entry installed"
echo "ok: the package commands"

DESTDIR=$scratch/stage bash -euo pipefail -c "$source_block" >"$scratch/source.log" 2>&1 ||
  { cat "$scratch/source.log"; fail "the install from source"; }
"$scratch/stage/usr/local/bin/tarvik" --version | grep -q '^tarvik ' ||
  fail "the program installed from source does not run"
echo "ok: the install from source"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` puts every file of a desktop program in place, and each one passes
# the validator Debian has for it: the desktop entry, the AppStream metainfo (with the
# desktop entry and icon it names), the man page; the icons have their theme sizes, and
# the scalable one looks like them. The licence is stated in the copyright file (in Debian's
# machine-readable form), the metainfo and the man page, and the metainfo and the man page
# carry the version's release date, not the day of the build.
# Usage: test_installed_files.sh BUILD-DIR VERSION RELEASE-DATE
set -euo pipefail
build=$1
version=$2
release_date=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d /tmp/tarvik-install.XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
diff <(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) \
  <(LC_ALL=C sort "$here/installed_files.txt") || fail "the installed files differ (< installed, > expected)"
echo "ok: the installed files"

desktop-file-validate "$usr/share/applications/org.tarvik.tarvik.desktop" || fail "desktop-file-validate"
echo "ok: desktop-file-validate"
# The tree check also finds the desktop entry and the icon that the metainfo names.
# AppStream 1.0 (Debian 13) asks for three things the metainfo leaves out on purpose: a
# homepage and a developer with a domain, which the project does not have, and the
# <developer> element in place of <developer_name>, which AppStream 0.16 of Debian 12 does
# not know at all. Any other finding fails.
not_ours='url-homepage-missing|developer-info-missing|developer-name-tag-deprecated'
appstream_findings() { # the validator's findings but those; fails when it cannot run
  local report status=0
  report=$(appstreamcli "$@" 2>&1) || status=$?
  [ "$status" -le 3 ] || { echo "appstreamcli $1 ended with $status: $report"; return 1; }
  grep -E '^ *[EWIP]: ' <<<"$report" | grep -vE "^ *[WI]: [^ ]+: ($not_ours)\$" || true
}
for check in validate validate-tree; do
  target=$usr/share/metainfo/org.tarvik.tarvik.metainfo.xml
  [ "$check" = validate ] || target=$root
  findings=$(appstream_findings "$check" --no-net --pedantic "$target")
  [ -z "$findings" ] || fail "appstreamcli $check: $findings"
done
echo "ok: appstreamcli"

metainfo=$usr/share/metainfo/org.tarvik.tarvik.metainfo.xml
grep -qx '  <project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "the metainfo does not name the licence GPL-3.0-or-later"
releases=$(grep -o '<release [^>]*>' "$metainfo")
[ "$releases" = "<release version=\"$version\" date=\"$release_date\"/>" ] ||
  fail "the metainfo's releases are not version $version of $release_date: $releases"
echo "ok: the metainfo's licence and release"

python3 "$here/check_copyright.py" "$usr/share/doc/tarvik/copyright" GPL-3+ ||
  fail "the copyright file is not in Debian's machine-readable format with the GPL-3+"
echo "ok: the copyright file"

warnings=$(zcat "$usr/share/man/man1/tarvik.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "the man page: $warnings"
zcat "$usr/share/man/man1/tarvik.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null |
  grep -q -- '-v, --version' || fail "the man page does not render its options"
man_date=$(zcat "$usr/share/man/man1/tarvik.1.gz" | sed -n 's/^\.TH TARVIK 1 "\([^"]*\)".*/\1/p')
[ "$man_date" = "$release_date" ] || fail "the man page is dated $man_date, not $release_date"
# groff 1.22 and 1.23 set the address differently (in angle brackets or not): each part counts.
man_text=$(zcat "$usr/share/man/man1/tarvik.1.gz" | groff -man -Tascii -P-cbou -rLL=1000n 2>/dev/null |
  tr -s ' \n' ' ')
grep -q 'License GPL-3.0-or-later: GNU GPL version 3 or later' <<<"$man_text" &&
  grep -q 'gnu.org/licenses/gpl.html' <<<"$man_text" ||
  fail "the man page does not state the licence"
echo "ok: the man page"

for size in 16 22 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x$size/apps/tarvik.png
  read -r w h < <(identify -format '%w %h\n' "$icon")
  mean=$(convert "$icon" -alpha extract -format '%[fx:mean]' info:)
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$icon is ${w}x$h"
  # The rocket on a transparent ground: some of it covered, not all.
  awk -v m="$mean" 'BEGIN { exit !(m > 0.15 && m < 0.5) }' || fail "$icon covers $mean of its area"
done
# The scalable icon is the same drawing: rendered at 256 pixels it matches the PNG.
rendered=$root/scalable-256.png
rsvg-convert -w 256 -h 256 "$usr/share/icons/hicolor/scalable/apps/tarvik.svg" -o "$rendered" ||
  fail "the scalable icon does not render"
# compare ends with 1 whenever the pictures differ at all.
difference=$({ compare -metric RMSE "$rendered" "$usr/share/icons/hicolor/256x256/apps/tarvik.png" \
  null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p')
awk -v d="$difference" 'BEGIN { exit !(d != "" && d < 0.02) }' ||
  fail "the scalable icon differs from the 256-pixel one by $difference (RMSE)"
echo "ok: the icons (scalable one within $difference of the PNG)"

# The desktop entry names the program the package installs, and its X class.
# The desktop entry and the metainfo share one reverse-DNS name.
grep -q '<id>org.tarvik.tarvik</id>' "$usr/share/metainfo/org.tarvik.tarvik.metainfo.xml" ||
  fail "the metainfo's id is not the desktop entry's name"
grep -qx 'Exec=tarvik' "$usr/share/applications/org.tarvik.tarvik.desktop" || fail "Exec= is not tarvik"
grep -qx 'StartupWMClass=Tarvik' "$usr/share/applications/org.tarvik.tarvik.desktop" || fail "no StartupWMClass"

# The completion offers the options of the program's usage text.
completions=$(bash -c '
  . /usr/share/bash-completion/bash_completion
  . "$1/share/bash-completion/completions/tarvik"
  PATH="$1/bin:$PATH"
  COMP_WORDS=(tarvik --); COMP_CWORD=1; COMP_LINE="tarvik --"; COMP_POINT=${#COMP_LINE}
  _tarvik tarvik -- tarvik
  printf "%s\n" "${COMPREPLY[@]}"' completion "$usr" | LC_ALL=C sort | tr '\n' ' ')
[ "$completions" = "--help --toggle --version " ] || fail "bash completion of 'tarvik --' gives: $completions"
echo "ok: bash completion ($completions)"

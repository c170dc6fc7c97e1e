# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test-windows inside a running Wine session with Wine's shell desktop.
# Starts tarvik.exe as a user would on a first load: Tarvik.ini beside the executable names
# the data root, the user has no folder yet. Checks the files written for the new user,
# the window's size and place above Wine's taskbar, and keeps a screenshot; then the same
# first load under a data root whose name needs the ANSI code page.
# Also checks the resources of tarvik.exe and the portable archive (smoke_resources).
# Needs: check NAME COMMAND... (counts the result), win_build, WINEPREFIX, DISPLAY.

smoke_file_is() { # smoke_file_is PATH EXPECTED-BYTES
  [ -f "$1" ] && [ "$(od -An -c "$1")" = "$(printf '%s' "$2" | od -An -c)" ]
}

smoke_no_backslash_names() { # no file or folder whose name holds a backslash
  [ -z "$(find "$1" -name '*\\*' -print -quit)" ]
}

# The launcher's rectangle against the sizing formulas, for the new user's settings: one
# expanded category with one button, button 40 x 180, captions on the side.
smoke_window_docked() { # smoke_window_docked PROBE-OUTPUT
  local x y w h kind sw sh wx wy ww wh
  read -r _ x y w h kind < <(grep '^window ' <<<"$1")
  read -r _ sw sh < <(grep '^screen ' <<<"$1")
  read -r _ wx wy ww wh < <(grep '^work ' <<<"$1")
  local height=$(((1 + 1) * 40 + 45 + 17)) width=$((1 * (180 + 22) + 44))
  [ "$height" -ge 210 ] || height=210
  [ "$width" -ge 215 ] || width=215
  local taskbar=$((sh - (wy + wh)))
  echo "window $x,$y ${w}x$h; expected $((sw - width - 1)),$((sh - height - taskbar - 1)) ${width}x$height (taskbar $taskbar high)"
  [ "$taskbar" -gt 1 ] && [ "$w" -eq "$width" ] && [ "$h" -eq "$height" ] &&
    [ "$x" -eq $((sw - width - 1)) ] && [ "$y" -eq $((sh - height - taskbar - 1)) ]
}

# smoke_first_load ROOT-IN-ANSI ROOT-ON-DISK: a copy of tarvik.exe in C:\Tarvik whose
# Tarvik.ini names C:\ROOT\; waits until the new user's data file is there (or a minute).
smoke_first_load() {
  local drive=$WINEPREFIX/drive_c
  mkdir -p "$drive/Tarvik" "$drive/$2"
  cp "$win_build/src/tarvik.exe" "$drive/Tarvik/tarvik.exe"
  printf '[Application Settings]\r\nUser Data Path = C:\\%s\\\r\n' "$1" >"$drive/Tarvik/Tarvik.ini"
  wine 'C:\Tarvik\tarvik.exe' >>"$WINE_HOME/tarvik.log" 2>&1 &
  wine_wait 60 test -f "$drive/$2/$(id -un | tr 'a-z' 'A-Z')/UserData.txt" || true
}

# smoke_new_user_files NAME ROOT-ON-DISK: the files written for a new user, byte for byte.
smoke_new_user_files() {
  local root=$WINEPREFIX/drive_c/$2
  local folder=$root/$(id -un | tr 'a-z' 'A-Z')
  check "$1.UserFolder" test -d "$folder"
  check "$1.UserCategories" smoke_file_is "$folder/UserCategories.txt" $'Software\r\n'
  check "$1.CategorySettings" smoke_file_is "$folder/CategorySettings.ini" \
    $'[Software]\r\nColour=\r\nDefault Expanded=YES\r\n'
  check "$1.UserSettings" smoke_file_is "$folder/UserSettings.ini" \
    $'[User Settings]\r\nUsers Name = \r\nTarvik always stays on top =NO\r\nAuto minimise After App Launch =NO\r\nButton Colour=clWhite\r\nButton Hover Colour=clCream\r\nButton Height=40\r\nButton Width=180\r\nPanel Gradients=YES\r\nPanel Label on side=YES\r\nButton Icons=YES\r\n'
  check "$1.UserData" smoke_file_is "$folder/UserData.txt" $'Software,Notepad,notepad.exe,0\r\n'
  check "$1.ButtonImagesFolder" test -d "$root/Button Images"
}

# The resources Explorer and Windows read from tarvik.exe: the emblem in every icon size,
# the version information of the project's version, and the manifest.
smoke_resource() { # smoke_resource TYPE OUTPUT: one resource of tarvik.exe as a file
  wrestool -x --raw --type="$1" "$win_build/src/tarvik.exe" >"$2" 2>/dev/null && [ -s "$2" ]
}

smoke_icon_sizes() { # the group icon's sizes, one line: "16 20 24 32 40 48 64 256"
  local dir=$1
  wrestool -x --type=14 "$win_build/src/tarvik.exe" -o "$dir/group.ico" 2>/dev/null &&
    icotool -l "$dir/group.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ' |
    sed 's/ $//'
}

smoke_version_text() { # the version resource's texts, from UTF-16
  iconv -f UTF-16LE -t UTF-8 "$1" 2>/dev/null | tr -c '[:print:]' '\n' | grep -v '^$'
}

smoke_resources() {
  local dir version sizes
  dir=$(mktemp -d)
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win_build/CMakeCache.txt")
  sizes=$(smoke_icon_sizes "$dir" || true)
  echo "icon sizes: $sizes"
  check resources.IconInEverySize test "$sizes" = "16 20 24 32 40 48 64 256"
  check resources.VersionInfo smoke_resource 16 "$dir/version"
  check resources.FileVersion grep -qx "$version" <(smoke_version_text "$dir/version" | sed -n '/^FileVersion$/{n;p}')
  check resources.ProductName grep -qx "Tarvik" <(smoke_version_text "$dir/version" | sed -n '/^ProductName$/{n;p}')
  check resources.Manifest smoke_resource 24 "$dir/manifest"
  check resources.ManifestPerMonitorV2 grep -q '<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>' "$dir/manifest"
  check resources.ManifestCommonControls6 grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$dir/manifest"
  check resources.ManifestAsInvoker grep -q 'requestedExecutionLevel level="asInvoker"' "$dir/manifest"
  check resources.Stripped test -z "$(x86_64-w64-mingw32-objdump -h "$win_build/src/tarvik.exe" | grep -E ' \.debug_|\.symtab')"
  echo "tarvik.exe: $(stat -c %s "$win_build/src/tarvik.exe") bytes"
  local zip=$win_build/tarvik-$version-windows-x64.zip
  check zip.Contents test "$(unzip -Z1 "$zip" 2>/dev/null | LC_ALL=C sort | tr '\n' ' ')" = \
    "Tarvik/ Tarvik/LICENSE.txt Tarvik/README.txt Tarvik/tarvik.exe "
  check zip.SameProgram cmp -s <(unzip -p "$zip" Tarvik/tarvik.exe) "$win_build/src/tarvik.exe"
  # The GPL's own text, with the line ends Notepad shows.
  check zip.Licence cmp -s <(unzip -p "$zip" Tarvik/LICENSE.txt | sed 's/\r$//') "$win_root/LICENSE"
  check zip.LicenceCrLf test "$(unzip -p "$zip" Tarvik/LICENSE.txt | grep -vc $'\r$')" = 0
  rm -rf "$dir"
}

smoke_exit_status() { # smoke_exit_status STATUS ARGUMENT...: tarvik.exe ends with STATUS
  local status=0
  wine "$win_build/src/tarvik.exe" "${@:2}" >/dev/null 2>&1 || status=$?
  [ "$status" -eq "$1" ]
}

# Wine hands its own output streams to the program, so the printed texts can be read here.
smoke_command_line() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win_build/CMakeCache.txt")
  local printed
  printed=$(wine "$win_build/src/tarvik.exe" --version 2>/dev/null | tr -d '\r')
  check cmdline.Version test "$(head -n 1 <<<"$printed")" = "tarvik $version"
  check cmdline.VersionLicence grep -qx \
    'License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>' <<<"$printed"
  check cmdline.VersionEnds smoke_exit_status 0 --version
  check cmdline.HelpEnds smoke_exit_status 0 --help
  check cmdline.UnknownOption smoke_exit_status 2 --no-such-option
}

smoke_tarvik() {
  local probe
  smoke_first_load TarvikData TarvikData
  # A window that never shows fails its checks below.
  wine_wait 60 wine "$win_build/tests/windows/window_probe.exe" Tarvik || true
  probe=$(wine "$win_build/tests/windows/window_probe.exe" Tarvik 2>/dev/null | tr -d '\r') || true
  echo "$probe"
  sleep 2 # the tray icon and the first paint, for the screenshot only

  smoke_new_user_files smoke.FirstLoad TarvikData
  check smoke.PathsUseBackslashes smoke_no_backslash_names "$WINEPREFIX/drive_c"
  check smoke.WindowDockedAboveTaskbar smoke_window_docked "$probe"
  check smoke.NoTaskbarButton grep -q '^window .* tool$' <<<"$probe"

  mkdir -p "$win_build/artefacts"
  if import -display "$DISPLAY" -window root "$win_build/artefacts/tarvik-wine-desktop.png"; then
    echo "screenshot: $win_build/artefacts/tarvik-wine-desktop.png"
  else
    echo "no screenshot"
  fi

  # "Donn\xe9es" in Windows-1252, the code page of Wine's English setting; on disk in UTF-8.
  wine taskkill /f /im tarvik.exe >/dev/null 2>&1 || true
  smoke_first_load $'Donn\xe9es' $'Donn\xc3\xa9es'
  smoke_new_user_files smoke.AnsiDataRoot $'Donn\xc3\xa9es'
  wine taskkill /f /im tarvik.exe >/dev/null 2>&1 || true
  smoke_first_start_window
}

# A first start without any Tarvik.ini asks for the data root before there is a tray icon:
# its window has a taskbar button (no tool-window style) and comes to the front.
smoke_first_start_window() {
  local drive=$WINEPREFIX/drive_c probe title='Tarvik - Please Select Data Location'
  mkdir -p "$drive/Fresh"
  cp "$win_build/src/tarvik.exe" "$drive/Fresh/tarvik.exe"
  rm -f "$drive/users/$(id -un)/AppData/Roaming/Tarvik/Tarvik.ini"
  wine 'C:\Fresh\tarvik.exe' >>"$WINE_HOME/tarvik.log" 2>&1 &
  wine_wait 60 wine "$win_build/tests/windows/window_probe.exe" "$title" || true
  probe=$(wine "$win_build/tests/windows/window_probe.exe" "$title" 2>/dev/null | tr -d '\r') || true
  echo "$probe"
  check smoke.FirstStartWindowOnTaskbar grep -q '^window .* app$' <<<"$probe"
  check smoke.FirstStartWindowInFront grep -qx 'front yes' <<<"$probe"
  wine taskkill /f /im tarvik.exe >/dev/null 2>&1 || true
  check smoke.FirstStartWritesNothingUnasked test ! -e "$drive/Fresh/Tarvik.ini"
}

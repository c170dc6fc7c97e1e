# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test-windows inside a running Wine session with Wine's shell desktop,
# after smoke-tarvik.sh (whose window probe and docking check it uses). Runs the setup
# program as an administrator's rollout would, silently: installs, starts the installed
# tarvik.exe and sees it dock, upgrades it in place while it runs, and uninstalls; the
# user's data root and every Tarvik.ini stay, the program's files and entries go.
# Needs: check NAME COMMAND... (counts the result), win_build, WINEPREFIX, DISPLAY.

inst_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
inst_run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
inst_approved_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'

inst_value() { # inst_value KEY NAME: the value's data as "wine reg" shows it, or nothing
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 \{4\}REG_[A-Z_]* \{4\}//p" || true
}

inst_value_is() { # inst_value_is KEY NAME EXPECTED
  local value
  value=$(inst_value "$1" "$2")
  [ "$value" = "$3" ] || { echo "$1 $2: \"$value\", expected \"$3\""; return 1; }
}

inst_no_value() { # inst_no_value KEY NAME
  ! wine reg query "$1" /v "$2" >/dev/null 2>&1
}

inst_no_key() { ! wine reg query "$1" >/dev/null 2>&1; }

inst_entries() { # the number of programs named Tarvik in the list of installed programs
  wine reg query "$inst_uninstall_key" /s 2>/dev/null | tr -d '\r' |
    grep -c '^ *DisplayName \{4\}REG_SZ \{4\}Tarvik$' || true
}

inst_setup() { # inst_setup ARGUMENT...: the setup program, silently; its exit status
  wine "$inst_setup_exe" /S "$@" >>"$WINE_HOME/setup.log" 2>&1
}

inst_refused() { # inst_refused ARGUMENT...: the setup program ends with status 2
  local status=0
  inst_setup "$@" || status=$?
  [ "$status" -eq 2 ] && inst_no_key "$inst_uninstall_key\\Tarvik"
}

inst_probe() { # what the window probe sees of Tarvik's window (nothing when none shows)
  wine "$win_build/tests/windows/window_probe.exe" Tarvik 2>/dev/null | tr -d '\r' || true
}

inst_no_window() { ! wine "$win_build/tests/windows/window_probe.exe" Tarvik >/dev/null 2>&1; }

# The process id of the running tarvik.exe, from Wine's process list (in UTF-16).
inst_tarvik_pid() {
  wine wmic process get name,processid 2>/dev/null | iconv -f UTF-16LE -t UTF-8 2>/dev/null |
    tr -d '\r' | awk 'tolower($1) == "tarvik.exe" {print $2}' || true
}

inst_same_files() { # inst_same_files SAVED-COPY FOLDER: every file byte for byte
  diff -r "$1" "$2" >/dev/null
}

installer_test() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win_build/CMakeCache.txt")
  inst_setup_exe=$win_build/tarvik-$version-windows-x64-setup.exe
  check installer.Built test -s "$inst_setup_exe"
  echo "setup program: $(stat -c %s "$inst_setup_exe" 2>/dev/null) bytes"

  # The smoke test's portable copy may still run; the installed one is to start alone.
  wine taskkill /f /im tarvik.exe >/dev/null 2>&1 || true
  wine_wait 20 inst_no_window || true

  local local_win appdata_win local_dir appdata_dir
  local_win=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
  appdata_win=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
  local_dir=$(winepath -u "$local_win" 2>/dev/null)
  appdata_dir=$(winepath -u "$appdata_win" 2>/dev/null)
  local program_win="$local_win\\Programs\\Tarvik"
  local program_dir=${local_dir%/}/Programs/Tarvik
  local key="$inst_uninstall_key\\Tarvik"
  local menu_entry=${appdata_dir%/}/Microsoft/Windows/Start\ Menu/Programs/Tarvik.lnk
  local user_ini=${appdata_dir%/}/Tarvik/Tarvik.ini
  local root=$WINEPREFIX/drive_c/InstalledData

  # A mistyped option of a rollout installs nothing.
  check installer.BadOptionRefused inst_refused /AUTOSTART=yes
  check installer.BadOptionInstallsNothing test ! -e "$program_dir"

  # A new install, per user, with its entries.
  check installer.SilentInstall inst_setup
  check installer.Program cmp -s "$program_dir/tarvik.exe" "$win_build/src/tarvik.exe"
  check installer.Readme cmp -s "$program_dir/README.txt" "$win_build/zip/Tarvik/README.txt"
  check installer.Licence cmp -s "$program_dir/LICENSE.txt" "$win_build/zip/Tarvik/LICENSE.txt"
  check installer.Uninstaller test -s "$program_dir/uninstall.exe"
  check installer.NoTarvikIni test ! -e "$program_dir/Tarvik.ini"
  check installer.OnlyItsFiles test "$(ls "$program_dir" | tr '\n' ' ')" = "LICENSE.txt README.txt tarvik.exe uninstall.exe "
  check installer.StartMenuEntry test -s "$menu_entry"
  check installer.DisplayName inst_value_is "$key" DisplayName Tarvik
  check installer.DisplayVersion inst_value_is "$key" DisplayVersion "$version"
  check installer.Publisher inst_value_is "$key" Publisher "The Tarvik developers"
  check installer.DisplayIcon inst_value_is "$key" DisplayIcon "$program_win\\tarvik.exe"
  check installer.InstallLocation inst_value_is "$key" InstallLocation "$program_win"
  check installer.UninstallString inst_value_is "$key" UninstallString "\"$program_win\\uninstall.exe\""
  check installer.QuietUninstallString inst_value_is "$key" QuietUninstallString \
    "\"$program_win\\uninstall.exe\" /S"
  check installer.NoModify inst_value_is "$key" NoModify 0x1
  check installer.NoRepair inst_value_is "$key" NoRepair 0x1
  local size
  size=$(inst_value "$key" EstimatedSize)
  echo "EstimatedSize: $size KiB; files: $(du -sk "$program_dir" | cut -f1) KiB"
  check installer.EstimatedSize test "$((${size:-0} + 0))" -ge $(($(stat -c %s "$program_dir/tarvik.exe") / 1024))
  check installer.StartsAtLogIn inst_value_is "$inst_run_key" Tarvik "\"$program_win\\tarvik.exe\""

  # The user's settings in the profile, as a first start without a Tarvik.ini beside the
  # program writes them.
  mkdir -p "${user_ini%/*}" "$root"
  printf '[Application Settings]\r\nUser Data Path = C:\\InstalledData\\\r\n' >"$user_ini"
  wine "$program_win\\tarvik.exe" >>"$WINE_HOME/tarvik.log" 2>&1 &
  wine_wait 60 test -f "$root/$(id -un | tr 'a-z' 'A-Z')/UserData.txt" || true
  wine_wait 60 wine "$win_build/tests/windows/window_probe.exe" Tarvik || true
  local probe
  probe=$(inst_probe)
  echo "$probe"
  smoke_new_user_files installer.FirstLoad InstalledData
  check installer.WindowDockedAboveTaskbar smoke_window_docked "$probe"
  # A Tarvik.ini of the user's own beside the program (read first) names the same root.
  cp "$user_ini" "$program_dir/Tarvik.ini" || true
  local saved
  saved=$(mktemp -d)
  cp -a "$root" "$saved/root" || true
  cp "$user_ini" "$saved/appdata.ini" || true
  cp "$program_dir/Tarvik.ini" "$saved/program.ini" || true

  # An upgrade in place while it runs: it is closed, replaced and started again. The user had
  # turned the log-in start off, which the upgrade keeps.
  local pid_before pid_after
  pid_before=$(inst_tarvik_pid)
  wine reg delete "$inst_run_key" /v Tarvik /f >/dev/null 2>&1 || true
  printf 'an older README\r\n' >"$program_dir/README.txt" || true
  check installer.UpgradeWhileRunning inst_setup
  check installer.UpgradeReplacedFiles cmp -s "$program_dir/README.txt" "$win_build/zip/Tarvik/README.txt"
  check installer.UpgradeOneEntry test "$(inst_entries)" = 1
  check installer.UpgradeKeepsLogInStartOff inst_no_value "$inst_run_key" Tarvik
  check installer.UpgradeKeepsUserIni cmp -s "$program_dir/Tarvik.ini" "$saved/program.ini"
  wine_wait 60 wine "$win_build/tests/windows/window_probe.exe" Tarvik || true
  pid_after=$(inst_tarvik_pid)
  echo "tarvik.exe before the upgrade: pid ${pid_before:-none}; after: ${pid_after:-none}"
  check installer.UpgradeRestarted test -n "$pid_before" -a -n "$pid_after" -a "$pid_before" != "$pid_after"
  check installer.UpgradeDockedAgain smoke_window_docked "$(inst_probe)"
  # Asked for on the command line, the log-in start comes back.
  check installer.UpgradeWithLogInStart inst_setup /AUTOSTART=1
  check installer.UpgradeStillOneEntry test "$(inst_entries)" = 1
  check installer.LogInStartAsked inst_value_is "$inst_run_key" Tarvik "\"$program_win\\tarvik.exe\""
  # Switched off in Task Manager, it stays off across an upgrade; asked for again, it is on.
  wine reg add "$inst_approved_key" /v Tarvik /t REG_BINARY /d 030000000000000000000000 /f >/dev/null 2>&1 || true
  check installer.UpgradeAfterSwitchedOff inst_setup
  check installer.SwitchedOffStaysOff inst_no_value "$inst_run_key" Tarvik
  check installer.SwitchedOffSwitchGone inst_no_value "$inst_approved_key" Tarvik
  check installer.UpgradeWithLogInStartAgain inst_setup /AUTOSTART=1
  check installer.LogInStartAskedAgain inst_value_is "$inst_run_key" Tarvik "\"$program_win\\tarvik.exe\""
  wine_wait 60 wine "$win_build/tests/windows/window_probe.exe" Tarvik || true

  # Uninstall as the list of installed programs would, silently, with Tarvik running. The
  # uninstaller goes on from a copy of itself: done when its entry is gone.
  wine "$program_win\\uninstall.exe" /S >>"$WINE_HOME/setup.log" 2>&1 || true
  check installer.UninstallEnds wine_wait 60 inst_no_key "$key"
  wine_wait 30 test ! -e "$program_dir/uninstall.exe" || true
  check installer.UninstallClosedTarvik wine_wait 20 inst_no_window
  check installer.ProgramRemoved test ! -e "$program_dir/tarvik.exe"
  check installer.ReadmeRemoved test ! -e "$program_dir/README.txt"
  check installer.LicenceRemoved test ! -e "$program_dir/LICENSE.txt"
  check installer.UninstallerRemoved test ! -e "$program_dir/uninstall.exe"
  check installer.StartMenuEntryRemoved test ! -e "$menu_entry"
  check installer.LogInStartRemoved inst_no_value "$inst_run_key" Tarvik
  check installer.NoEntryLeft test "$(inst_entries)" = 0
  check installer.DataRootKept inst_same_files "$saved/root" "$root"
  check installer.ProfileIniKept cmp -s "$user_ini" "$saved/appdata.ini"
  check installer.ProgramFolderIniKept cmp -s "$program_dir/Tarvik.ini" "$saved/program.ini"

  # Without a file of the user's the program folder goes too; a log-in start that names
  # another copy stays.
  rm -f "$program_dir/Tarvik.ini"
  check installer.ReinstallWithoutLogInStart inst_setup /AUTOSTART=0
  check installer.NoLogInStartAsked inst_no_value "$inst_run_key" Tarvik
  wine reg add "$inst_run_key" /v Tarvik /d '"C:\Tarvik\tarvik.exe"' /f >/dev/null 2>&1
  wine "$program_win\\uninstall.exe" /S >>"$WINE_HOME/setup.log" 2>&1 || true
  check installer.SecondUninstallEnds wine_wait 60 inst_no_key "$key"
  check installer.ProgramFolderRemoved wine_wait 30 test ! -e "$program_dir"
  check installer.OtherLogInStartKept inst_value_is "$inst_run_key" Tarvik '"C:\Tarvik\tarvik.exe"'
  check installer.DataRootStillKept inst_same_files "$saved/root" "$root"
  check installer.ProfileIniStillKept cmp -s "$user_ini" "$saved/appdata.ini"
  wine reg delete "$inst_run_key" /v Tarvik /f >/dev/null 2>&1 || true
  rm -rf "$saved"
}

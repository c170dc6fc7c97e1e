; SPDX-License-Identifier: GPL-3.0-or-later
; The setup program of Tarvik for Windows, built by scripts/build-windows with Debian's nsis:
;   makensis -DVERSION=0.1.0 -DVERSION_QUAD=0.1.0.0 -DPAYLOAD=<folder with tarvik.exe,
;            README.txt and LICENSE.txt> -DICON=<tarvik.ico> -DOUTFILE=<setup.exe> tarvik.nsi
; A per-user install: no administrator, %LOCALAPPDATA%\Programs\Tarvik by default, the
; Start-menu entry and the uninstall entry under HKCU. Command line: /S (silent),
; /AUTOSTART=0|1 (start at log-in; otherwise as the installed copy had it, on for a new
; install), /D=FOLDER (last). The uninstaller removes only what this program put there:
; the data root and every Tarvik.ini belong to the user.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvik"
; The program's own "Start Tarvik when I log in" writes and removes this same value.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Tarvik"
; The shell's switch for each log-in start (Task Manager's "Disable").
!define APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
!define PUBLISHER "The Tarvik developers"

Name "Tarvik"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tarvik"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tarvik ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Tarvik"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Tarvik ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvik.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Tarvik"

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var closedTarvik ; 1 when this run closed the installed Tarvik

; Asks a Tarvik started from the program file $R0 to quit, as its own Quit does (the main
; window's close), and waits for it: its files cannot be replaced while it runs. Asks the
; user when it stays. Another copy (a portable one) is left running.
!macro CLOSE_TARVIK_FUNCTION un
Function ${un}CloseTarvik
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  ${Do}
    StrCpy $0 0 ; the window
    StrCpy $3 0 ; its process
    ${Do}
      FindWindow $0 "" "Tarvik" 0 $0
      ${IfThen} $0 = 0 ${|} ${Break} ${|}
      System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
      ; SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION
      System::Call 'kernel32::OpenProcess(i 0x00101000, i 0, i r1) p .r3'
      ${If} $3 P<> 0
        System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r2, *i ${NSIS_MAX_STRLEN}) i .r4'
        ${If} $4 <> 0
        ${AndIf} $2 == $R0
          ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r3)'
        StrCpy $3 0
      ${EndIf}
    ${Loop}
    ${IfThen} $3 P= 0 ${|} ${Break} ${|}
    StrCpy $closedTarvik 1
    DetailPrint "Closing Tarvik"
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    ; Its fade and its last save take a moment.
    System::Call 'kernel32::WaitForSingleObject(p r3, i 15000) i .r4'
    System::Call 'kernel32::CloseHandle(p r3)'
    ${IfThen} $4 = 0 ${|} ${Break} ${|}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Tarvik is still running. Quit it from its tray icon's menu, then choose Retry." \
      /SD IDCANCEL IDRETRY again
    Abort "Tarvik is still running."
    again:
  ${Loop}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro CLOSE_TARVIK_FUNCTION ""
!insertmacro CLOSE_TARVIK_FUNCTION "un."

; Removes the log-in start when it names the copy in FOLDER; one that names another copy
; is the user's.
!macro REMOVE_RUN_VALUE_FOR folder
  ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${If} $0 == '"${folder}\tarvik.exe"'
  ${OrIf} $0 == "${folder}\tarvik.exe"
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    DeleteRegValue HKCU "${APPROVED_KEY}" "${RUN_VALUE}"
  ${EndIf}
!macroend

; Only the files this program installs; never a Tarvik.ini or a data folder.
!macro REMOVE_PROGRAM_FILES folder
  Delete "${folder}\tarvik.exe"
  Delete "${folder}\README.txt"
  Delete "${folder}\LICENSE.txt"
  Delete "${folder}\uninstall.exe"
  RMDir "${folder}"
!macroend

Section "Tarvik" SecProgram
  SectionIn RO
  SetShellVarContext current
  StrCpy $closedTarvik 0
  StrCpy $R0 "$INSTDIR\tarvik.exe"
  Call CloseTarvik

  ; An upgrade into another folder leaves no second copy behind.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
  ${AndIf} ${FileExists} "$0\tarvik.exe"
    StrCpy $1 $0
    StrCpy $R0 "$1\tarvik.exe"
    Call CloseTarvik
    !insertmacro REMOVE_RUN_VALUE_FOR $1
    !insertmacro REMOVE_PROGRAM_FILES $1
  ${EndIf}

  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "${PAYLOAD}\tarvik.exe"
  File "${PAYLOAD}\README.txt"
  File "${PAYLOAD}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tarvik.lnk" "$INSTDIR\tarvik.exe" "" "$INSTDIR\tarvik.exe" 0 \
    SW_SHOWNORMAL "" "Tarvik launcher"
  ; The log-in start section below writes it again when chosen.
  !insertmacro REMOVE_RUN_VALUE_FOR $INSTDIR

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarvik"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvik.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K /G=0" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Start Tarvik when I log in" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\tarvik.exe"'
SectionEnd

; After a silent upgrade the user finds Tarvik running again, as it was.
Section "-Restart"
  ${If} $closedTarvik = 1
  ${AndIf} ${Silent}
    Exec '"$INSTDIR\tarvik.exe"'
  ${EndIf}
SectionEnd

; Pushes 1 when the shell's switch for the log-in start is off (an odd first byte), else 0.
Function LogInStartSwitchedOff
  Push $0
  Push $1
  Push $2
  System::Alloc 64
  Pop $0
  ; HKEY_CURRENT_USER, sign-extended; RRF_RT_REG_BINARY | RRF_NOEXPAND
  System::Call 'advapi32::RegGetValueW(p -2147483647, w "${APPROVED_KEY}", w "${RUN_VALUE}", \
    i 0x10000008, p 0, p r0, *i 64) i .r1'
  StrCpy $2 0
  ${If} $1 = 0
    System::Call '*$0(&i1 .r2)'
    IntOp $2 $2 & 1
  ${EndIf}
  System::Free $0
  StrCpy $0 $2
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Function .onInit
  SetShellVarContext current
  ; An upgrade keeps the log-in start as the user left it; a new install starts at log-in.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    ReadRegStr $1 HKCU "${RUN_KEY}" "${RUN_VALUE}"
    Call LogInStartSwitchedOff
    Pop $2
    ${If} $1 != '"$0\tarvik.exe"'
    ${AndIf} $1 != "$0\tarvik.exe"
      StrCpy $2 1
    ${EndIf}
    ${If} $2 = 1
      !insertmacro UnselectSection ${SecAutostart}
    ${EndIf}
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART=" $1
  ${IfNot} ${Errors}
    ${If} $1 == "0"
      !insertmacro UnselectSection ${SecAutostart}
    ${ElseIf} $1 == "1"
      !insertmacro SelectSection ${SecAutostart}
    ${Else}
      MessageBox MB_OK|MB_ICONSTOP "/AUTOSTART takes 0 or 1, not $\"$1$\"." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  StrCpy $R0 "$INSTDIR\tarvik.exe"
  Call un.CloseTarvik
  !insertmacro REMOVE_RUN_VALUE_FOR $INSTDIR
  Delete "$SMPROGRAMS\Tarvik.lnk"
  !insertmacro REMOVE_PROGRAM_FILES $INSTDIR
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

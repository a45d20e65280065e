; Vantrosk's Windows installer, built by scripts/package-windows.sh with makensis:
;   makensis -DVERSION=<x.y> -DSTAGE=<installed tree> -DICON=<vantrosk.ico> -DOUTFILE=<installer.exe> vantrosk.nsi
; A per-user installation (no administrator rights): the files of the zip in the player's own
; program folder, a Start-menu shortcut that starts the game in %LOCALAPPDATA%\Vantrosk (where it
; writes log.txt and screenshots, never into its program folder), an uninstaller and the entry in
; the list of installed programs. Everything goes to the current user's folders and registry.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrosk"
!define SHORTCUT "$SMPROGRAMS\Vantrosk.lnk"
!define PLAYER_DIR "$LOCALAPPDATA\Vantrosk"

Name "Vantrosk"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vantrosk"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
LicenseData "${STAGE}/licenses/LICENSE.txt"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Vantrosk"
VIAddVersionKey "CompanyName" "Kelvatune"
VIAddVersionKey "FileDescription" "Vantrosk installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 Kelvatune"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The uninstaller removes the program folder whole, so the installer only takes a folder that is
; new, empty or an earlier Vantrosk installation: never one that holds the player's other files.
!macro CheckInstallFolder
    ${DirState} "$INSTDIR" $0
    ${If} $0 == 1
    ${AndIfNot} ${FileExists} "$INSTDIR\vantrosk.exe"
        Abort
    ${EndIf}
!macroend

Function .onVerifyInstDir
    !insertmacro CheckInstallFolder
FunctionEnd

Section "Vantrosk"
    SetShellVarContext current
    ${DirState} "$INSTDIR" $0
    ${If} $0 == 1
    ${AndIfNot} ${FileExists} "$INSTDIR\vantrosk.exe"
        MessageBox MB_OK|MB_ICONSTOP "$INSTDIR holds other files; choose a new or empty folder." /SD IDOK
        Abort
    ${EndIf}
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut's working folder is the output path when it is made: the player's own folder.
    CreateDirectory "${PLAYER_DIR}"
    SetOutPath "${PLAYER_DIR}"
    CreateShortCut "${SHORTCUT}" "$INSTDIR\vantrosk.exe" "" "$INSTDIR\vantrosk.exe" 0 SW_SHOWNORMAL "" \
        "A drunk punk against the sober tide"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vantrosk"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Kelvatune"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantrosk.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The whole program folder, also what was left in it (the installer took it new or empty).
    RMDir /r "$INSTDIR"
    ; The game's log goes; screenshots the player kept stay, and with them the folder.
    Delete "${PLAYER_DIR}\log.txt"
    RMDir "${PLAYER_DIR}"
SectionEnd

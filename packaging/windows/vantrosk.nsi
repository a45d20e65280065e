; Vantrosk's Windows installer, built by scripts/package-windows.sh with makensis:
;   makensis -DVERSION=<x.y.z> -DVERSION_NUMBERS=<x.y.z.0> -DSTAGE=<installed tree>
;            -DFILES=<file list> -DICON=<vantrosk.ico> -DOUTFILE=<installer.exe> vantrosk.nsi
; FILES is the list that scripts/package-windows.sh writes from the staged tree: one macro that
; installs every file of it and one that deletes exactly those files, then the folders left empty.
; A per-user installation (no administrator rights): the files of the zip in the player's own
; program folder, a Start-menu shortcut that starts the game in %LOCALAPPDATA%\Vantrosk (where it
; writes log.txt and screenshots, never into its program folder), an uninstaller and the entry in
; the list of installed programs. Everything goes to the current user's folders and registry.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrosk"
!define SHORTCUT "$SMPROGRAMS\Vantrosk.lnk"
!define PLAYER_DIR "$LOCALAPPDATA\Vantrosk"

Name "Vantrosk"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vantrosk"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION_NUMBERS}"
VIAddVersionKey "ProductName" "Vantrosk"
VIAddVersionKey "CompanyName" "Kelvatune"
VIAddVersionKey "FileDescription" "Vantrosk installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 Kelvatune"

Var Refusal  ; why the chosen folder cannot be taken, empty when it can
Var Kept     ; what the uninstaller left in place, for its finish page

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${STAGE}/licenses/LICENSE.txt"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Vantrosk"
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Vantrosk is uninstalled"
!define MUI_FINISHPAGE_TEXT "$Kept"
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

; FullPath VAR PATH: VAR is PATH made full (.. and . resolved), whether or not it exists, which
; NSIS's own GetFullPathName needs.
!macro FullPath VAR PATH
    System::Call 'kernel32::GetFullPathNameW(w "${PATH}", i ${NSIS_MAX_STRLEN}, w .s, i 0) i'
    Pop ${VAR}
!macroend
!define FullPath "!insertmacro FullPath"

; IsSameOrWithin A B: $R9 is 1 when folder A is folder B or lies inside it, else 0. Windows'
; names are compared without regard to case, as StrCmp does.
!macro IsSameOrWithin A B
    ${FullPath} $R7 "${A}"
    ${FullPath} $R8 "${B}"
    Call IsSameOrWithinPaths
!macroend

; $R9 = 1 when the full path $R7 is $R8 or lies inside it, else 0. A trailing backslash on each
; first, so that C:\Games\Vantrosk2 does not lie in C:\Games\Vantrosk.
Function IsSameOrWithinPaths
    StrCpy $R6 $R7 1 -1
    ${If} $R6 != "\"
        StrCpy $R7 "$R7\"
    ${EndIf}
    StrCpy $R6 $R8 1 -1
    ${If} $R6 != "\"
        StrCpy $R8 "$R8\"
    ${EndIf}
    StrLen $R6 $R8
    StrCpy $R6 $R7 $R6
    StrCpy $R9 0
    ${If} $R6 == $R8
        StrCpy $R9 1
    ${EndIf}
FunctionEnd

; Sets $Refusal for the folder $INSTDIR. The uninstaller deletes only the files this installer
; wrote, but the game's player folder is where it keeps screenshots and its log: the program must
; live neither there, nor in a folder above it or below it. Any other folder must be new, empty or
; the registered earlier installation (its uninstall.exe there, its folder the registry's).
Function CheckFolder
    StrCpy $Refusal ""
    !insertmacro IsSameOrWithin "$INSTDIR" "${PLAYER_DIR}"
    ${If} $R9 == 1
        StrCpy $Refusal "$INSTDIR is the game's player folder ${PLAYER_DIR} or lies in it; the game keeps your screenshots and its log there. Choose a folder of its own for the program."
        Return
    ${EndIf}
    !insertmacro IsSameOrWithin "${PLAYER_DIR}" "$INSTDIR"
    ${If} $R9 == 1
        StrCpy $Refusal "$INSTDIR holds the game's player folder ${PLAYER_DIR}, where it keeps your screenshots and its log. Choose a folder of its own for the program."
        Return
    ${EndIf}
    ${DirState} "$INSTDIR" $0
    ${If} $0 != 1
        Return ; new or empty
    ${EndIf}
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
        ${FullPath} $0 "$0"
        ${FullPath} $1 "$INSTDIR"
        ${If} $0 == $1
            Return ; the earlier installation, updated in place
        ${EndIf}
    ${EndIf}
    StrCpy $Refusal "$INSTDIR already holds other files. Choose a new or empty folder, or the folder of the installed Vantrosk."
FunctionEnd

Function .onInit
    SetShellVarContext current
    ; A silent installation has no page to say it on: the refusal is its exit code 2.
    ${If} ${Silent}
        Call CheckFolder
        ${If} $Refusal != ""
            SetErrorLevel 2
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

; Leaving the folder page with a refused folder says why and stays on the page.
Function DirectoryLeave
    Call CheckFolder
    ${If} $Refusal != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "$Refusal"
        Abort
    ${EndIf}
FunctionEnd

; The finish page's Start: the game runs in the player folder, as from the Start menu.
Function StartGame
    CreateDirectory "${PLAYER_DIR}"
    SetOutPath "${PLAYER_DIR}"
    Exec '"$INSTDIR\vantrosk.exe"'
FunctionEnd

Section "Vantrosk"
    SetShellVarContext current
    !insertmacro InstallFiles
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
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "${SIZE_KB}"
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    StrCpy $Kept "Vantrosk has been removed from $INSTDIR."
    ; Only the files this installer wrote, then the folders they leave empty.
    !insertmacro UninstallFiles
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ${If} ${FileExists} "$INSTDIR\*.*"
        StrCpy $Kept "$Kept$\r$\n$\r$\nKept $INSTDIR: it holds files that Vantrosk did not install."
    ${EndIf}

    ; The shortcut, the programs entry and the player folder belong to the installation that the
    ; registry names; an older copy elsewhere leaves them to it.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $1 0
    ${If} $0 != ""
        ${FullPath} $0 "$0"
        ${FullPath} $2 "$INSTDIR"
        ${If} $0 == $2
            StrCpy $1 1
        ${EndIf}
    ${EndIf}
    ${If} $1 == 1
        Delete "${SHORTCUT}"
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
        ; The game's log goes; screenshots the player kept stay, and with them the folder.
        Delete "${PLAYER_DIR}\log.txt"
        RMDir "${PLAYER_DIR}"
        ${If} ${FileExists} "${PLAYER_DIR}\screenshot.png"
            StrCpy $Kept "$Kept$\r$\n$\r$\nKept your folder ${PLAYER_DIR}, with your screenshots in it."
        ${ElseIf} ${FileExists} "${PLAYER_DIR}\*.*"
            StrCpy $Kept "$Kept$\r$\n$\r$\nKept your folder ${PLAYER_DIR}: it holds files of yours."
        ${EndIf}
    ${ElseIf} $0 != ""
        StrCpy $Kept "$Kept$\r$\n$\r$\nThe Start-menu shortcut and the entry in the installed programs stay: they belong to the Vantrosk in $0."
    ${EndIf}
    DetailPrint "$Kept"
SectionEnd

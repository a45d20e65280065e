; Vantrosk's Windows installer, built by scripts/package-windows.sh with makensis:
;   makensis -DVERSION=<x.y.z> -DVI_VERSION=<x.y.z.w> -DSTAGE=<installed tree> -DFILES=<file list>
;            -DSIZE_KB=<size of the tree> -DICON=<vantrosk.ico> -DOUTFILE=<installer.exe> vantrosk.nsi
; FILES is the list that scripts/package-windows.sh writes from the staged tree: one macro that
; installs every file of it, one that applies a macro to each of those files, and one that removes
; the folders they leave empty.
; A per-user installation (no administrator rights): the files of the zip in the player's own
; program folder, a Start-menu shortcut that starts the game in %LOCALAPPDATA%\Vantrosk (where it
; writes log.txt and screenshot.png, never into its program folder), an uninstaller and the entry in
; the list of installed programs. Everything goes to the current user's folders and registry.
; Exit codes of a silent run, beside NSIS's own: 2 the folder is refused, 3 Vantrosk is running
; (nothing changed), 4 (uninstaller) some installed files could not be removed.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Roots are refused by CheckFolder with a reason; without this NSIS swaps them for InstallDir unsaid.
AllowRootDirInstall true
; A file that cannot be written stops the installation: never old files beside new ones.
AllowSkipFiles off
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrosk"
!define SHORTCUT "$SMPROGRAMS\Vantrosk.lnk"
!define PLAYER_DIR "$LOCALAPPDATA\Vantrosk"
; Beside uninstall.exe: how many folders above the program folder the installer made.
!define MADE_FILE "uninstall.ini"

Name "Vantrosk"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vantrosk"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VI_VERSION}"
VIAddVersionKey "ProductName" "Vantrosk"
VIAddVersionKey "CompanyName" "Kelvatune"
VIAddVersionKey "FileDescription" "Vantrosk ${VERSION} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 Kelvatune"

Var Refusal  ; why the chosen folder cannot be taken, empty when it can
Var Kept     ; what the uninstaller left in place, for its finish page
Var Title    ; the uninstaller's finish page title
Var Left     ; installed files the uninstaller could not remove, one a line

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TITLE "Welcome to Vantrosk ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Vantrosk is a single-player 2D arcade game by Kelvatune: a drunk punk walks a play field that wraps at its edges and throws bottles and drops cans at the creatures that close in.$\r$\n$\r$\nThis installs Vantrosk ${VERSION} for you alone, with no administrator rights: the game in a program folder of its own, a Start-menu shortcut and an uninstaller. The game keeps its log.txt and screenshot.png in your folder ${PLAYER_DIR}.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_TEXT "Licence Agreement"
!define MUI_PAGE_HEADER_SUBTEXT "Please review the licence terms before installing Vantrosk."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "If you accept the terms of the licence, click I Agree to continue. You must accept the licence to install Vantrosk."
!insertmacro MUI_PAGE_LICENSE "${STAGE}/licenses/LICENSE.txt"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Vantrosk"
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Vantrosk will be uninstalled from the following folder. The uninstaller also removes the game's log.txt from your folder ${PLAYER_DIR}; your screenshot.png and any other file of yours stay. Click Uninstall to continue."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$Title"
!define MUI_FINISHPAGE_TEXT "$Kept"
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

; The functions both the installer and the uninstaller use (the uninstaller's names start with un.).
!macro SharedFunctions UN
; $R0 = the path $R0 as the file system names it: full (.. and . resolved), without a \\?\ prefix,
; with long names, through links and junctions, without a trailing backslash (a root is "C:").
; Of a path that does not exist, the part that does is resolved and the rest kept as written.
Function ${UN}Canonical
    Push $R1
    Push $R2
    Push $R3
    Push $R4
    Push $R5
    System::Call 'kernel32::GetFullPathNameW(w R0, i ${NSIS_MAX_STRLEN}, w .R1, p 0) i .R2'
    ${If} $R2 == 0
    ${OrIf} $R2 >= ${NSIS_MAX_STRLEN}
        StrCpy $R1 $R0
    ${EndIf}
    Call ${UN}StripLongPrefix
    StrCpy $R2 "" ; the part that does not exist, from its backslash on
    ${Do}
        StrCpy $R3 $R1 1 -1
        ${If} $R3 == "\"
            StrCpy $R1 $R1 -1
        ${EndIf}
        StrCpy $R4 $R1
        StrCpy $R3 $R1 1 1
        StrLen $R5 $R1
        ${If} $R3 == ":"
        ${AndIf} $R5 == 2
            StrCpy $R4 "$R1\" ; the root itself, not the drive's current folder
        ${EndIf}
        System::Call 'kernel32::CreateFileW(w R4, i 0x80, i 7, p 0, i 3, i 0x02000000, p 0) p .R3'
        ${If} $R3 != -1
            System::Call 'kernel32::GetFinalPathNameByHandleW(p R3, w .R4, i ${NSIS_MAX_STRLEN}, i 0) i .R5'
            System::Call 'kernel32::CloseHandle(p R3)'
            ${If} $R5 > 0
            ${AndIf} $R5 < ${NSIS_MAX_STRLEN}
                StrCpy $R1 $R4
                Call ${UN}StripLongPrefix
            ${Else}
                System::Call 'kernel32::GetLongPathNameW(w R1, w .R4, i ${NSIS_MAX_STRLEN}) i .R5'
                ${If} $R5 > 0
                ${AndIf} $R5 < ${NSIS_MAX_STRLEN}
                    StrCpy $R1 $R4
                ${EndIf}
            ${EndIf}
            StrCpy $R3 $R1 1 -1
            ${If} $R3 == "\"
                StrCpy $R1 $R1 -1
            ${EndIf}
            ${Break}
        ${EndIf}
        ; Not there: its last name joins the rest, and its parent is tried.
        StrLen $R5 $R1
        ${Do}
            IntOp $R5 $R5 - 1
            ${IfThen} $R5 < 1 ${|} ${Break} ${|}
            StrCpy $R3 $R1 1 $R5
            ${IfThen} $R3 == "\" ${|} ${Break} ${|}
        ${Loop}
        ${IfThen} $R5 < 1 ${|} ${Break} ${|}
        StrCpy $R3 $R1 "" $R5
        StrCpy $R2 "$R3$R2"
        StrCpy $R1 $R1 $R5
    ${Loop}
    StrCpy $R0 "$R1$R2"
    Pop $R5
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R1
FunctionEnd

; $R1 without a leading \\?\ (or \\?\UNC\, which becomes \\).
Function ${UN}StripLongPrefix
    StrCpy $R3 $R1 8
    ${If} $R3 == "\\?\UNC\"
        StrCpy $R3 $R1 "" 8
        StrCpy $R1 "\\$R3"
        Return
    ${EndIf}
    StrCpy $R3 $R1 4
    ${If} $R3 == "\\?\"
        StrCpy $R1 $R1 "" 4
    ${EndIf}
FunctionEnd

; $R9 = 1 when $INSTDIR is the folder the programs entry names, as the file system sees them.
Function ${UN}IsRegistered
    ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R9 0
    ${If} $R0 != ""
        Call ${UN}Canonical
        StrCpy $R8 $R0
        StrCpy $R0 $INSTDIR
        Call ${UN}Canonical
        ${If} $R0 == $R8
            StrCpy $R9 1
        ${EndIf}
    ${EndIf}
FunctionEnd

; A running game holds its vantrosk.exe and OpenAL32.dll open as program code: no one may write
; them. Until it is closed, nothing is written or deleted; page by page the player is asked to
; close it, a silent run ends with exit code 3.
Function ${UN}WaitGameClosed
    retry:
    StrCpy $R9 ""
    !insertmacro ForEachInstalledFile BusyIfInUse
    Call ${UN}BusyIfLogLocked
    ${If} $R9 != ""
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Vantrosk is running. Close it, then click Retry." /SD IDCANCEL IDRETRY retry
        SetErrorLevel 3
        Quit
    ${EndIf}
FunctionEnd

; $R9 names the player folder's log.txt when a game holds it: any copy of the game running in the
; player folder locks one byte far past the log's end, which no one else then can.
Function ${UN}BusyIfLogLocked
    ${If} $R9 != ""
        Return
    ${EndIf}
    System::Call 'kernel32::CreateFileW(w "${PLAYER_DIR}\log.txt", i 0x40000000, i 7, p 0, i 3, i 0x80, p 0) p .R8'
    ${If} $R8 == -1
        Return
    ${EndIf}
    System::Call '*(p 0, p 0, i 0, i 0x7FFFFFFF, p 0) p .R6' ; an OVERLAPPED at that byte
    System::Call 'kernel32::LockFileEx(p R8, i 3, i 0, i 1, i 0, p R6) i .R7 ?e'
    Pop $R5
    ${If} $R7 != 0
        System::Call 'kernel32::UnlockFileEx(p R8, i 0, i 1, i 0, p R6)'
    ${ElseIf} $R5 == 33
        StrCpy $R9 "log.txt"
    ${EndIf}
    System::Free $R6
    System::Call 'kernel32::CloseHandle(p R8)'
FunctionEnd
!macroend

; For ForEachInstalledFile: $R9 names FILE (in $INSTDIR) when it is there and a program holds it
; so that it cannot be opened for writing (a sharing violation). Opening it writes nothing.
!macro BusyIfInUse FILE
    ${If} $R9 == ""
        System::Call 'kernel32::CreateFileW(w "$INSTDIR\${FILE}", i 0x40000000, i 7, p 0, i 3, i 0x80, p 0) p .R8 ?e'
        Pop $R7
        ${If} $R8 != -1
            System::Call 'kernel32::CloseHandle(p R8)'
        ${ElseIf} $R7 == 32
            StrCpy $R9 "${FILE}"
        ${EndIf}
    ${EndIf}
!macroend

; For ForEachInstalledFile in the uninstaller: deletes FILE, and names it in $Left when it stays.
!macro DeleteInstalled FILE
    Delete "$INSTDIR\${FILE}"
    ${If} ${FileExists} "$INSTDIR\${FILE}"
        StrCpy $Left "$Left${FILE}$\r$\n"
    ${EndIf}
!macroend

!insertmacro SharedFunctions ""
!insertmacro SharedFunctions "un."

; $R9 = 1 when the canonical paths $R7 and $R8 name the same folder or $R7 lies inside $R8,
; else 0. A trailing backslash on each first, so that C:\Games\Vantrosk2 does not lie in
; C:\Games\Vantrosk; Windows' names are compared without regard to case, as StrCmp does.
Function IsSameOrWithinPaths
    StrCpy $R7 "$R7\"
    StrCpy $R8 "$R8\"
    StrLen $R6 $R8
    StrCpy $R6 $R7 $R6
    StrCpy $R9 0
    ${If} $R6 == $R8
        StrCpy $R9 1
    ${EndIf}
FunctionEnd

; Sets $Refusal for the folder $INSTDIR. The uninstaller deletes only the files this installer
; wrote, but the game's player folder is where it keeps its screenshot and its log: the program must
; live neither there, nor in a folder above it or below it, nor at the root of a drive. Any other
; folder must be new, empty or the registered earlier installation (its uninstall.exe there, its
; folder the registry's). Folders are compared as the file system sees them, however named.
Function CheckFolder
    StrCpy $Refusal ""
    StrCpy $R0 $INSTDIR
    Call Canonical
    StrCpy $R1 $R0 ; the chosen folder
    StrCpy $R0 "${PLAYER_DIR}"
    Call Canonical
    StrCpy $R2 $R0 ; the player folder
    ; A root as asked for (a drive that stands for a folder, too) or as it is on the disk.
    StrLen $R4 $R1
    System::Call 'shlwapi::PathIsRootW(w "$R1\") i .R5'
    System::Call 'kernel32::GetFullPathNameW(w "$INSTDIR", i ${NSIS_MAX_STRLEN}, w .R6, p 0) i'
    System::Call 'shlwapi::PathIsRootW(w R6) i .R6'
    ${If} $R5 != 0
    ${OrIf} $R6 != 0
    ${OrIf} $R4 <= 3
        StrCpy $Refusal "$INSTDIR is the top folder of a drive, which the program cannot have to itself. Choose a folder of its own for the program, such as $LOCALAPPDATA\Programs\Vantrosk."
        Return
    ${EndIf}
    StrCpy $R7 $R1
    StrCpy $R8 $R2
    Call IsSameOrWithinPaths
    ${If} $R9 == 1
        StrCpy $Refusal "$INSTDIR is the game's player folder ${PLAYER_DIR} or lies in it; the game keeps your screenshot and its log there. Choose a folder of its own for the program."
        Return
    ${EndIf}
    StrCpy $R7 $R2
    StrCpy $R8 $R1
    Call IsSameOrWithinPaths
    ${If} $R9 == 1
        StrCpy $Refusal "$INSTDIR holds the game's player folder ${PLAYER_DIR}, where it keeps your screenshot and its log. Choose a folder of its own for the program."
        Return
    ${EndIf}
    ${DirState} "$INSTDIR" $0
    ${If} $0 != 1
        Return ; new or empty
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        Call IsRegistered
        ${If} $R9 == 1
            Return ; the earlier installation, updated in place
        ${EndIf}
    ${EndIf}
    StrCpy $Refusal "$INSTDIR already holds other files. Choose a new or empty folder, or the folder of the installed Vantrosk."
FunctionEnd

Function .onInit
    SetShellVarContext current
    ; NSIS puts its default folder in place of a /D= folder it does not take (such as "D:"),
    ; unsaid: a folder other than the one asked for is refused instead.
    System::Call 'kernel32::GetCommandLineW() w .R0'
    StrCpy $R1 ""
    StrLen $R2 $R0
    StrCpy $R3 0
    ${Do}
        ${IfThen} $R3 >= $R2 ${|} ${Break} ${|}
        StrCpy $R4 $R0 4 $R3
        ${If} $R4 == " /D="
            IntOp $R5 $R3 + 4
            StrCpy $R1 $R0 "" $R5
        ${EndIf}
        IntOp $R3 $R3 + 1
    ${Loop}
    ${If} $R1 != ""
        StrCpy $R0 $R1
        Call Canonical
        StrCpy $R1 $R0
        StrCpy $R0 $INSTDIR
        Call Canonical
        ${If} $R0 != $R1
            StrCpy $Refusal "The folder asked for cannot be used: choose a folder of its own for the program."
            ${If} ${Silent}
                SetErrorLevel 2
                Quit
            ${EndIf}
            MessageBox MB_OK|MB_ICONEXCLAMATION "$Refusal"
        ${EndIf}
    ${EndIf}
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
    Call WaitGameClosed

    ; The folders above the program folder that do not exist yet are made here: the uninstaller
    ; removes them again when they are left empty. An update keeps the first count.
    StrCpy $R0 $INSTDIR
    Call Canonical
    StrCpy $R1 0
    ${Do}
        ${GetParent} $R0 $R0
        ${IfThen} $R0 == "" ${|} ${Break} ${|}
        ${IfThen} ${FileExists} "$R0\*.*" ${|} ${Break} ${|}
        IntOp $R1 $R1 + 1
    ${Loop}
    ${IfNot} ${FileExists} "$INSTDIR\${MADE_FILE}"
    ${OrIfNot} ${FileExists} "$INSTDIR\uninstall.exe"
        CreateDirectory "$INSTDIR"
        WriteINIStr "$INSTDIR\${MADE_FILE}" "Installer" "MadeFoldersAbove" $R1
    ${EndIf}

    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut's working folder is the output path when it is made: the player's own folder.
    CreateDirectory "${PLAYER_DIR}"
    SetOutPath "${PLAYER_DIR}"
    CreateShortCut "${SHORTCUT}" "$INSTDIR\vantrosk.exe" "" "$INSTDIR\vantrosk.exe" 0 SW_SHOWNORMAL "" \
        "A drunk punk against the sober tide"

    ; The size of everything installed: the packed tree, the uninstaller and its count file.
    StrCpy $R2 0
    FileOpen $0 "$INSTDIR\uninstall.exe" r
    FileSeek $0 0 END $R2
    FileClose $0
    IntOp $R2 $R2 + 1023
    IntOp $R2 $R2 / 1024
    IntOp $R2 $R2 + ${SIZE_KB}
    IntOp $R2 $R2 + 1

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vantrosk"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Kelvatune"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantrosk.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R2
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Call un.WaitGameClosed
    StrCpy $Title "Vantrosk is uninstalled"
    StrCpy $Kept "Vantrosk has been removed from $INSTDIR."
    ; Only the files this installer wrote, then the folders they leave empty. The uninstaller and
    ; its count go last, and only when every other file went: otherwise it stays to be run again.
    StrCpy $Left ""
    !insertmacro ForEachInstalledFile DeleteInstalled
    ${If} $Left != ""
        StrCpy $Title "Vantrosk is not fully uninstalled"
        StrCpy $Kept "These files of Vantrosk could not be removed from $INSTDIR:$\r$\n$Left$\r$\nClose whatever uses them and run the uninstaller again; its Start-menu shortcut and its entry in the installed programs stay until then."
        SetErrorLevel 4
        DetailPrint "$Kept"
        Return
    ${EndIf}
    ReadINIStr $R1 "$INSTDIR\${MADE_FILE}" "Installer" "MadeFoldersAbove"
    Delete "$INSTDIR\${MADE_FILE}"
    Delete "$INSTDIR\uninstall.exe"
    !insertmacro UninstallFolders
    RMDir "$INSTDIR"
    ${If} ${FileExists} "$INSTDIR\*.*"
        StrCpy $Kept "$Kept$\r$\n$\r$\nKept $INSTDIR: it holds files that Vantrosk did not install."
    ${Else}
        ; The folders above it that the installer made, while they are empty.
        StrCpy $R0 $INSTDIR
        Call un.Canonical
        IntOp $R1 $R1 + 0
        ${DoWhile} $R1 > 0
            ${GetParent} $R0 $R0
            ${IfThen} $R0 == "" ${|} ${Break} ${|}
            ClearErrors
            RMDir "$R0"
            ${IfThen} ${Errors} ${|} ${Break} ${|}
            IntOp $R1 $R1 - 1
        ${Loop}
    ${EndIf}

    ; The shortcut, the programs entry and the player folder belong to the installation that the
    ; registry names; an older copy elsewhere leaves them to it.
    Call un.IsRegistered
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R9 == 1
        Delete "${SHORTCUT}"
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
        ; The game's log goes; a screenshot the player kept stays, and with it the folder.
        Delete "${PLAYER_DIR}\log.txt"
        RMDir "${PLAYER_DIR}"
        ${If} ${FileExists} "${PLAYER_DIR}\screenshot.png"
            StrCpy $Kept "$Kept$\r$\n$\r$\nKept your folder ${PLAYER_DIR}, with your screenshot in it."
        ${ElseIf} ${FileExists} "${PLAYER_DIR}\*.*"
            StrCpy $Kept "$Kept$\r$\n$\r$\nKept your folder ${PLAYER_DIR}: it holds files of yours."
        ${EndIf}
    ${ElseIf} $0 != ""
        StrCpy $Kept "$Kept$\r$\n$\r$\nThe Start-menu shortcut and the entry in the installed programs stay: they belong to the Vantrosk in $0."
    ${EndIf}
    DetailPrint "$Kept"
SectionEnd

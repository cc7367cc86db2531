; The Windows installer of algebra-solver, one for every Windows: it holds the
; 64-bit and the 32-bit program and installs the 64-bit one on a 64-bit Windows
; on x64 and the 32-bit one elsewhere, for the current user, without
; elevation, in %LOCALAPPDATA%\Programs\algebra-solver, with a Start-menu
; shortcut and an uninstaller that Apps & Features lists. It shows
; the licence (LICENSE, the MIT licence) before the folder is chosen, and puts
; it beside the program as LICENSE.txt. /S installs and uninstalls silently.
;
; scripts/package builds it:
;   makensis -INPUTCHARSET UTF8 -DVERSION=x.y.z -DPROGRAM64=<64-bit algebra-solver.exe>
;            -DPROGRAM32=<32-bit algebra-solver.exe> -DOUTFILE=<setup.exe> algebra-solver.nsi
; The version is the project's, from CMakeLists.txt; nothing here repeats it.

!ifndef VERSION | PROGRAM64 | PROGRAM32 | OUTFILE
  !error "VERSION, PROGRAM64, PROGRAM32 and OUTFILE must be defined: makensis -DVERSION=x.y.z -DPROGRAM64=... -DPROGRAM32=... -DOUTFILE=..."
!endif

!define TITLE "Сборник решений уравнений и неравенств"
!define PUBLISHER "Seed 6bfd0b53 maintainers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\algebra-solver"
!define SHORTCUT "$SMPROGRAMS\${TITLE}.lnk"
; Relative to this script's folder, as makensis reads it from there.
!define LICENSE_FILE "..\LICENSE"

; A 32-bit installer, which starts on every Windows; its strings are UTF-16.
; HKCU\Software is one for 32-bit and 64-bit programs, so the uninstall entry
; is the same whichever program is installed.
Target x86-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS all

Name "${TITLE}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\algebra-solver"
; A second installation goes where the first one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${TITLE} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define MUI_ICON "algebra-solver.ico"
!define MUI_UNICON "algebra-solver.ico"
!define MUI_ABORTWARNING
; The program's name takes three lines in the titles of the first and last pages.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\algebra-solver.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${TITLE}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка: ${TITLE}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© ${PUBLISHER}"

; The uninstaller removes the folders the installer made and no others: the
; installation folder, and those of its parents that did not exist before
; (%LOCALAPPDATA%\Programs, on a new account). The outermost one is kept in
; the uninstall key.
!define MADE_FOLDER_VALUE "AlgebraSolverMadeFolder"

Section
    SetShellVarContext current

    ; The outermost missing folder on the way to $INSTDIR, if any.
    StrCpy $0 "$INSTDIR"
    StrCpy $1 ""
    ${DoUntil} ${FileExists} "$0\*.*"
        StrCpy $1 "$0"
        ${GetParent} "$0" $0
    ${LoopUntil} $0 == ""

    SetOutPath "$INSTDIR"
    ; The 64-bit program where the processor is x64; the 32-bit one elsewhere:
    ; on a 32-bit Windows, and on 64-bit ARM, whose Windows 10 runs x86
    ; programs but no x64 ones.
    ${If} ${IsNativeAMD64}
        File "/oname=algebra-solver.exe" "${PROGRAM64}"
    ${Else}
        File "/oname=algebra-solver.exe" "${PROGRAM32}"
    ${EndIf}
    File "/oname=LICENSE.txt" "${LICENSE_FILE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\algebra-solver.exe" "" "$INSTDIR\algebra-solver.exe" 0

    ; A reinstallation into the same folder keeps the folder the first one made.
    ${If} $1 != ""
        WriteRegStr HKCU "${UNINSTALL_KEY}" "${MADE_FOLDER_VALUE}" "$1"
    ${EndIf}
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\algebra-solver.exe$\",0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $2 $3 $4
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $2
SectionEnd

Section "Uninstall"
    SetShellVarContext current

    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "${MADE_FOLDER_VALUE}"

    Delete "${SHORTCUT}"
    Delete "$INSTDIR\algebra-solver.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    ; RMDir without /r: a folder that holds anything else stays, and so do its
    ; parents.
    RMDir "$INSTDIR"
    ; The recorded folder counts only if it is $INSTDIR or one of its parents.
    StrLen $2 "$1"
    StrCpy $3 "$INSTDIR" $2
    StrCpy $4 "$INSTDIR" 1 $2
    ${If} $1 != ""
    ${AndIf} $3 == $1
        ${If} $4 == ""
        ${OrIf} $4 == "\"
            StrCpy $0 "$INSTDIR"
            ${DoUntil} $0 == $1
                ${GetParent} "$0" $0
                RMDir "$0"
            ${LoopUntil} $0 == ""
        ${EndIf}
    ${EndIf}
SectionEnd

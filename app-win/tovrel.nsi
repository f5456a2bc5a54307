; The installer of the Windows program: Tovrel for every user of the machine (Program Files,
; the machine's registry) or for the current user alone (the user's own programs folder and
; registry, no administrator rights needed), a Start-menu entry, a "Send to" entry, and an
; uninstaller that Windows lists among its programs. Its pages are in Simplified Chinese.
; makensis is given VERSION, EXE (the program), ICON, COPYRIGHT and OUTFILE.
;
; The mode is chosen on a page that only an administrator sees, or on the command line:
; /AllUsers or /CurrentUser. A user without administrator rights installs for that user
; alone; an administrator, silently, for every user unless /CurrentUser is given.

Unicode true
; A 64-bit installer, for a 64-bit program: it sees Program Files and the registry as the
; program does.
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovrel"

; The installer asks for administrator rights only of an administrator; anyone else runs it
; with the rights they have. It then installs for every user when it may, for the current user otherwise.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Tovrel"
!define MULTIUSER_USE_PROGRAMFILES64
; Installed again, the program goes where it is and is installed the way it was.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
; The uninstaller finds its mode from where it lies (un.onInit).
!define MULTIUSER_NOUNINSTALL
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

Name "Tovrel"
Caption "Tovrel ${VERSION}"
BrandingText "Tovrel ${VERSION}"
OutFile "${OUTFILE}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "Tovrel"
VIAddVersionKey /LANG=2052 "CompanyName" "Tovrel"
VIAddVersionKey /LANG=2052 "FileDescription" "Tovrel -- 批量改名软件 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The program is started as the user who runs the shell, never with the installer's
; administrator rights: elevated, it would not take files dropped from Explorer (Windows
; keeps a program of lower rights from sending messages to it).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  ; /D= sets the folder before this runs, and the mode's default folder would replace it.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function StartProgram
  ; Explorer, already running as the user, starts the program it is handed.
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\tovrel.exe"'
FunctionEnd

Section "Tovrel"
  ; The mode's shell folders and registry root (SHCTX) were set by MULTIUSER_INIT or the
  ; mode page.
  SetOutPath "$INSTDIR"
  File "/oname=tovrel.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Tovrel"
  CreateShortcut "$SMPROGRAMS\Tovrel\Tovrel.lnk" "$INSTDIR\tovrel.exe"
  ; "Send to" passes the chosen file as the program's argument. Windows has the folder for
  ; each user alone: an installation for every user puts it in the installing user's.
  CreateShortcut "$SENDTO\Tovrel.lnk" "$INSTDIR\tovrel.exe"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Tovrel -- 批量改名软件"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Tovrel"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tovrel.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size that the list of programs shows, in KiB, of the files installed above.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function un.onInit
  ; The uninstaller lies in the folder it removes. It is the current user's installation when
  ; that user's own registry names that folder, the machine's otherwise.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    SetShellVarContext current
  ${Else}
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tovrel\Tovrel.lnk"
  RMDir "$SMPROGRAMS\Tovrel"
  Delete "$SENDTO\Tovrel.lnk"
  Delete "$INSTDIR\tovrel.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

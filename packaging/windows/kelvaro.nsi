; Kelvaro's installer for Windows, made by scripts/build-windows.sh:
;   makensis -DVERSION=1.0 -DFOLDER=<program folder> -DFILES=<files.nsh> -DICON=<kelvaro.ico>
;            -DOUTFILE=<setup.exe> kelvaro.nsi
; FOLDER holds what the zip holds; FILES has a Delete line for each of its files
; and an RMDir line for each of its folders, deepest first, so that the
; uninstaller removes exactly what was installed.
; Installs into Program Files for every user, or for the current user alone
; (/AllUsers, /CurrentUser); /S installs silently, /D=DIR chooses the folder.
; A 64-bit installer, as the programs are (and Wine without its 32-bit part runs it).
Target amd64-unicode
SetCompressor /SOLID lzma

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR Kelvaro
!define MULTIUSER_USE_PROGRAMFILES64
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaro"
; A new install takes the mode and folder of the one before.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh

!define APPLICATION_KEY "Software\Classes\Applications\Kelvaro.exe"

Name "Kelvaro ${VERSION}"
OutFile "${OUTFILE}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

Var ChosenFolder

Function .onInit
  ; The folder given with /D= stands; the install mode would replace it.
  StrCpy $ChosenFolder $INSTDIR
  !insertmacro MULTIUSER_INIT
  StrCmp $ChosenFolder "" +2
  StrCpy $INSTDIR $ChosenFolder
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  ; The uninstaller of a per-user install works in that mode, whatever else is installed.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $0 $INSTDIR 0 +2
  Call un.MultiUser.InstallMode.CurrentUser
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File /r "${FOLDER}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Kelvaro.lnk" "$INSTDIR\Kelvaro.exe"

  ; "Open with" offers the window for scenes; it takes no file type over.
  WriteRegStr SHCTX "${APPLICATION_KEY}" "FriendlyAppName" "Kelvaro"
  WriteRegStr SHCTX "${APPLICATION_KEY}\DefaultIcon" "" "$INSTDIR\Kelvaro.exe,0"
  WriteRegStr SHCTX "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\Kelvaro.exe" "%1"'
  WriteRegStr SHCTX "${APPLICATION_KEY}\SupportedTypes" ".pov" ""
  WriteRegStr SHCTX "Software\Classes\.pov\OpenWithList\Kelvaro.exe" "" ""

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Kelvaro"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kelvaro.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section Uninstall
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only an empty folder goes: files the user put there stay.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Kelvaro.lnk"
  DeleteRegKey SHCTX "${APPLICATION_KEY}"
  DeleteRegKey SHCTX "Software\Classes\.pov\OpenWithList\Kelvaro.exe"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.pov\OpenWithList"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.pov"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; What the window remembered for this user.
  DeleteRegKey HKCU "Software\Kelvaro"
SectionEnd

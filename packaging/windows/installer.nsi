; The per-user installer: the game into the user's programs folder, a
; Start-menu shortcut that keeps settings and scores in %APPDATA%\Pelikor,
; and an uninstaller that leaves them unless the player asks.
; makensis -DVERSION=1.03 -DSTAGE=DIR -DFILES=installed-files.nsh -DOUTFILE=SETUP.EXE installer.nsi
Unicode true
; A 64-bit stub: the game is a 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelikor"

Name "Pelikor ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Pelikor"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${STAGE}\..\game\pelikor.ico"
UninstallIcon "${STAGE}\..\game\pelikor.ico"
BrandingText "Pelikor ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Pelikor"
VIAddVersionKey "FileDescription" "Pelikor ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "The Pelikor developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Pelikor"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the game in the player's own data folder, so the
  ; settings and scores outlive an update or an uninstall.
  CreateShortcut "$SMPROGRAMS\Pelikor.lnk" "$INSTDIR\pelikor.exe" "--data-home" "$INSTDIR\pelikor.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pelikor"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Pelikor developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelikor.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; Only what the installer put there: the folder may hold the player's own
  ; files (pictures taken with F12 when the game ran from it).
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Pelikor.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The settings and high scores stay unless the player says otherwise:
  ; asked here, or /REMOVESCORES on a silent uninstall's command line.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESCORES" $1
  ${IfNot} ${Errors}
    RMDir /r "$APPDATA\Pelikor"
  ${ElseIf} ${FileExists} "$APPDATA\Pelikor\*.*"
    MessageBox MB_YESNO|MB_DEFBUTTON2|MB_ICONQUESTION \
      "Also remove your Pelikor settings and high scores ($APPDATA\Pelikor)?" /SD IDNO IDNO keep
    RMDir /r "$APPDATA\Pelikor"
    keep:
  ${EndIf}
SectionEnd

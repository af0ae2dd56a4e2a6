#!/usr/bin/env bash
# Tries the Windows release of build/windows (scripts/build-windows.sh) under Wine,
# as a user would: installs it silently into Program Files, runs the installed
# kelvaro-convert.exe on a scene and compares its result with this machine's
# converter byte for byte (the date aside), starts the installed window and waits
# for it to come up (its picture: build/windows/installed-window.png), uninstalls
# and checks that nothing is left. Then the same for a per-user install into a
# folder chosen with /D=, and for the zip unpacked into a folder with a non-ASCII
# name. Needs the dev build's kelvaro-convert.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/windows
work="$PWD/$out/try"
version="$(sed -n -E 's/^project\(Kelvaro VERSION ([^ ]+) .*/\1/p' CMakeLists.txt)"
setup="$out/kelvaro-$version-setup.exe"
zip="$out/kelvaro-$version-windows-x64.zip"
[ -f "$setup" ] && [ -f "$zip" ] || { echo "try-windows-installer: run scripts/build-windows.sh first" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cmake --build build/dev -j2 --target kelvaro-convert >/dev/null

fail() { echo "try-windows-installer: $*" >&2; exit 1; }
. scripts/wine-desktop.sh
wine() { /usr/lib/wine/wine64 "$@" </dev/null; }

scene=tests/data/slopes_l3p.pov
without_date() { sed -E 's/^(0 Generated from POV-file: .*)  .*$/\1/' "$1"; }
LC_ALL=C build/dev/src/cli/kelvaro-convert "$scene" -o "$work/linux.dat"

# Argument: the folder of the programs, as this machine names it.
try_programs() {
  local folder="$1"
  wine "$(windows_name "$folder/kelvaro-convert.exe")" "$scene" -o "$work/windows.dat"
  cmp <(without_date "$work/windows.dat") <(without_date "$work/linux.dat") ||
    fail "$folder/kelvaro-convert.exe wrote other bytes than Linux's converter"
  echo "converted: $folder/kelvaro-convert.exe $scene gives Linux's bytes"
  rm "$work/windows.dat"
  wine "$(windows_name "$folder/Kelvaro.exe")" >"$work/window.log" 2>&1 &
  local program=$!
  await kelvaro_window || fail "$folder/Kelvaro.exe showed no window"
  sleep 2
  import -window root "$work/window.png"
  echo "window up: $folder/Kelvaro.exe shows \"$(xdotool getwindowname "$(kelvaro_window)")\""
  xdotool mousemove --window "$(kelvaro_window)" 300 200 key ctrl+q
  await sh -c "! kill -0 $program" || fail "$folder/Kelvaro.exe did not close"
}

# Arguments: where the installer should put the programs and its Start menu entry,
# as this machine names them, the registry's root for "Open with" (HKLM for every
# user, HKCU for one), then the installer's options.
try_install() {
  local folder="$1" menu="$2" root="$3"
  shift 3
  local open_with="$root\\Software\\Classes\\Applications\\Kelvaro.exe\\shell\\open\\command"
  wine "$setup" /S "$@"
  [ -f "$folder/Kelvaro.exe" ] || fail "the installer ($*) put no Kelvaro.exe into $folder"
  [ -f "$menu" ] || fail "the installer ($*) made no Start menu entry $menu"
  wine reg query "$open_with" | grep -qF 'Kelvaro.exe" "%1"' ||
    fail "the installer ($*) offers no Open with for scenes"
  echo "installed: $setup /S $* into $folder ($(find "$folder" -type f | wc -l) files), Start menu entry and Open with"
  try_programs "$folder"
  # NSIS' uninstaller runs from a copy of itself, which ends after the first.
  wine "$(windows_name "$folder/uninstall.exe")" /S
  await test ! -e "$folder" || fail "the uninstaller left $folder: $(find "$folder" | head -n 5)"
  [ ! -e "$menu" ] || fail "the uninstaller left the Start menu entry $menu"
  if wine reg query "$open_with" >/dev/null 2>&1; then fail "the uninstaller left the Open with entry"; fi
  if wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kelvaro" >/dev/null 2>&1; then
    fail "the uninstaller left its entry among the installed programs"
  fi
  echo "uninstalled: $folder, its Start menu entry, Open with and its entry among the programs are gone"
}

drive_c="$WINEPREFIX/drive_c"
menu="Microsoft/Windows/Start Menu/Programs/Kelvaro.lnk"
try_install "$drive_c/Program Files/Kelvaro" "$drive_c/ProgramData/$menu" HKLM
cp "$work/window.png" "$out/installed-window.png"
try_install "$drive_c/Tools/Kelvaro" "$drive_c/users/$(id -un)/AppData/Roaming/$menu" HKCU /CurrentUser '/D=C:\Tools\Kelvaro'

unpacked="$drive_c/users/Zoë/Modelle"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
try_programs "$unpacked/kelvaro-$version-windows-x64"
echo "the zip runs from $unpacked with nothing installed"

#!/usr/bin/env bash
# Uses the real Kelvaro.exe as a person does, under Xvfb and Wine: clicks into the
# edit, types a scene's name, presses Ctrl+S, types the result's name and presses
# Enter. The Linux window, driven the same way, must save the same bytes; line 1
# holds each system's name of the scene and the date, and must name the scene as
# typed. A picture of the Windows window is kept as $cross/kelvaro-under-wine.png.
# Needs the mingw-window build (scripts/test-cross.sh mingw) and the dev build.
set -euo pipefail
cd "$(dirname "$0")/.."

cross=build/cross-mingw-window
work="$PWD/$cross/window-check"
rm -rf "$work"
mkdir -p "$work/config"
cp tests/data/slopes_l3p.pov "$work/slopes.pov"
cmake --build build/dev -j2 --target kelvaro >/dev/null

fail() { echo "try-windows-window: $*" >&2; exit 1; }
. scripts/wine-desktop.sh

# Arguments: the system, the scene's name and the result's name as that system
# writes them, a picture to keep (or ""), the result's file, then the program and
# its arguments. A picture of the save dialog goes into $work.
drive() {
  local system="$1" scene="$2" saved="$3" picture="$4" saved_file="$5"
  shift 5
  "$@" </dev/null >"$work/program.log" 2>&1 &
  local program=$!
  local window
  await kelvaro_window || fail "the window of $* did not come up"
  window="$(kelvaro_window)"
  sleep 1
  # The edit: at the top left of the window.
  xdotool mousemove --window "$window" 60 17 click 1
  xdotool type --delay 15 "$scene"
  sleep 2
  [ -z "$picture" ] || import -window root "$picture"
  xdotool key ctrl+s
  sleep 3
  import -window root "$work/save-dialog-$system.png"
  # The proposed name is replaced (Windows' edits know no Ctrl+A).
  xdotool key Home shift+End
  xdotool type --delay 15 "$saved"
  xdotool key Return
  await test -s "$saved_file" || fail "$* saved nothing as $saved"
  sleep 1
  xdotool mousemove --window "$window" 300 200 key ctrl+q
  await sh -c "! kill -0 $program" || kill "$program"
  wait "$program" || true
}

drive windows "$(windows_name "$work/slopes.pov")" "$(windows_name "$work/windows.dat")" "$PWD/$cross/kelvaro-under-wine.png" \
  "$work/windows.dat" "$cross/wine-run.sh" "$cross/src/ui/Kelvaro.exe"
drive linux "$work/slopes.pov" "$work/linux.dat" "" "$work/linux.dat" \
  env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb build/dev/src/ui/kelvaro

first_line() { head -n 1 "$1" | sed -E 's/  [^ ].*\r$//'; }
[ "$(first_line "$work/windows.dat")" = "0 Generated from POV-file: $(windows_name "$work/slopes.pov")" ] ||
  fail "line 1 of the Windows result names the scene otherwise: $(first_line "$work/windows.dat")"
[ "$(first_line "$work/linux.dat")" = "0 Generated from POV-file: $work/slopes.pov" ] ||
  fail "line 1 of the Linux result names the scene otherwise: $(first_line "$work/linux.dat")"
cmp <(tail -n +2 "$work/windows.dat") <(tail -n +2 "$work/linux.dat") ||
  fail "the Windows window saved other bytes than the Linux window"
echo "Kelvaro.exe under Wine saved what the Linux window saves ($(wc -l <"$work/windows.dat") lines); its picture: $cross/kelvaro-under-wine.png"
